// The platform pieces the launcher adds: the error box text rule, the centring rule, date-time
// encoding and the application's default title.
#include "platform/Clock.h"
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(platform::ErrorBoxText(c.message), c.shown);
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

TEST(EncodeDateTime, CountsDaysSince18991230WithTheTimeAsFraction) {
  EXPECT_DOUBLE_EQ(platform::EncodeDateTime(1899, 12, 30, 0, 0, 0, 0), 0.0);
  EXPECT_DOUBLE_EQ(platform::EncodeDateTime(1900, 1, 1, 0, 0, 0, 0), 2.0);
  EXPECT_DOUBLE_EQ(platform::EncodeDateTime(2000, 1, 1, 12, 0, 0, 0), 36526.5);
  EXPECT_DOUBLE_EQ(platform::EncodeDateTime(2024, 3, 1, 0, 0, 0, 0) -
                       platform::EncodeDateTime(2024, 2, 28, 0, 0, 0, 0),
                   2.0);
  EXPECT_DOUBLE_EQ(platform::EncodeDateTime(2026, 12, 14, 23, 59, 59, 999),
                   46370.0 + 86'399'999.0 / 86'400'000.0);
}

TEST(FileTitle, DropsDirectoryDriveAndExtension) {
  const struct {
    std::string fileName;
    std::string title;
  } cases[] = {
      {"C:\\Apps\\splashlauncher.exe", "splashlauncher"},
      {"C:\\My.Apps\\splashlauncher", "splashlauncher"},
      {"C:\\Apps\\splash.launcher.exe", "splash.launcher"},
      {"C:splashlauncher.exe", "splashlauncher"},
      {"splashlauncher.exe", "splashlauncher"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    EXPECT_EQ(platform::FileTitle(c.fileName), c.title);
  }
}

} // namespace
