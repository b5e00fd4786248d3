// The platform pieces the launcher adds: the error box text rule, the centring rule and the
// application's default title.
#include "platform/ErrorText.h"
#include "platform/FileName.h"
#include "platform/ScreenCentre.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ErrorBoxText, AppendsAFullStopOnlyAfterBytesSortingAfterIt) {
  const struct {
    std::string message;
    std::string shown;
  } cases[] = {
      {"", ""},
      {"Cannot open file", "Cannot open file."},
      {"Done.", "Done."},
      {"Why?", "Why?."},
      {"Stop!", "Stop!"},
      {"(too large)", "(too large)"},
      {"Cannot open file \"C:\\splash.png\"", "Cannot open file \"C:\\splash.png\""},
      {"50-", "50-"},
      {"C:/", "C:/."},
      {"1", "1."},
      {"caf\xE9", "caf\xE9."},
  };
  // Every case is ASCII or Latin-1, so its UTF-16 form is the bytes widened.
  const auto widened = [](const std::string& bytes) {
    std::u16string wide;
    for (const char byte : bytes) {
      wide.push_back(static_cast<unsigned char>(byte));
    }
    return wide;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(platform::ErrorBoxText(widened(c.message), u"."), widened(c.shown));
  }
  EXPECT_EQ(platform::ErrorBoxText(u"\u0414\u043e\u043c", u"."), u"\u0414\u043e\u043c.");
}

TEST(ErrorBoxText, AppendsTheLanguagesOwnFullStopOnceAndNotAfterFullWidthMarks) {
  const struct {
    std::u16string message;
    std::u16string shown;
  } cases[] = {
      {u"\u8A2D\u5B9A", u"\u8A2D\u5B9A\u3002"},
      {u"\u8A2D\u5B9A\u3002", u"\u8A2D\u5B9A\u3002"},
      {u"\u300C\u8A2D\u5B9A\u300D", u"\u300C\u8A2D\u5B9A\u300D\u3002"},
      {u"\u8A2D\u5B9A\uFF01", u"\u8A2D\u5B9A\uFF01"},
      {u"\u8A2D\u5B9A\uFF1F", u"\u8A2D\u5B9A\uFF1F"},
      {u"(1)", u"(1)"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::ErrorBoxText(c.message, u"\u3002"), c.shown);
  }
}

TEST(CentredOrigin, TruncatesTowardZeroAndRaisesOnlyToTheVirtualDesktopsEdge) {
  const struct {
    int display;
    int window;
    int virtualEdge;
    int origin;
  } cases[] = {
      {1280, 480, 0, 400},     {1280, 481, 0, 399},   {1280, 0, 0, 640},         {1280, 1281, -1920, 0},
      {1280, 1283, -1920, -1}, {1280, 1283, 0, 0},    {1280, 3000, -1920, -860}, {1280, 3000, 0, 0},
      {1024, 300, 200, 362},   {1024, 900, 200, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.display << " " << c.window << " " << c.virtualEdge);
    EXPECT_EQ(platform::CentredOrigin(c.display, c.window, c.virtualEdge), c.origin);
  }
}

// Another display starts where the desktop puts it: beside the primary one, to its right or left.
TEST(CentredOrigin, OnAnotherDisplayCentresWithinItByTheSameRule) {
  const struct {
    int start;
    int display;
    int window;
    int virtualEdge;
    int origin;
  } cases[] = {
      {0, 1280, 480, 0, 400},     {1920, 2560, 480, 0, 2960},        {-1280, 1280, 480, -1280, -880},
      {1920, 2560, 481, 0, 2959}, {-1280, 1280, 2000, -1280, -1280}, {1920, 1280, 3000, 0, 1060},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.display << " " << c.window);
    EXPECT_EQ(platform::CentredOnDisplay(c.start, c.display, c.window, c.virtualEdge), c.origin);
  }
}

TEST(FileTitle, DropsDirectoryDriveAndExtension) {
  const struct {
    std::u16string fileName;
    std::u16string title;
  } cases[] = {
      {u"C:\\Apps\\splashlauncher.exe", u"splashlauncher"},
      {u"C:\\My.Apps\\splashlauncher", u"splashlauncher"},
      {u"C:\\Apps\\splash.launcher.exe", u"splash.launcher"},
      {u"C:splashlauncher.exe", u"splashlauncher"},
      {u"splashlauncher.exe", u"splashlauncher"},
      {u"C:\\\u0414\u043e\u043c\\\u30c6\u30b9\u30c8.exe", u"\u30c6\u30b9\u30c8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.title));
    EXPECT_EQ(platform::FileTitle(c.fileName), c.title);
  }
}

} // namespace
