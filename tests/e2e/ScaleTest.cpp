// Pictures for high-density screens: at the primary display's scale the launcher shows, of
// splash.png and its "splash.scale-NNN.png" variants, the one nearest the scale (the larger on a
// tie), pixel for pixel, and sizes the window to it; at 100 % it looks for no variant at all.
#include "LauncherTest.h"
#include "support/DisplayPixelsPerInch.h"

#include "PictureFiles.h"

#include <algorithm>
#include <map>

namespace e2e {
namespace {

using namespace testfiles;

// Each file's picture: its own size, its left half in one colour and its right half in another, so
// that a picture scaled or shifted on the screen shows the wrong colour at some probe.
struct Shipped {
  const wchar_t* name;
  int width;
  int height;
  Rgba left;
  Rgba right;
};

constexpr Shipped kPlain{L"splash.png", 60, 40, {200, 30, 40, 255}, {20, 160, 60, 255}};
constexpr Shipped kScale150{L"splash.scale-150.png", 90, 60, {250, 200, 0, 255}, {0, 90, 200, 255}};
constexpr Shipped kScale200{L"Splash.Scale-200.PNG", 120, 80, {120, 0, 160, 255}, {0, 200, 200, 255}};

std::string PictureOf(const Shipped& file) {
  Picture picture(file.width, file.height, file.left);
  for (int y = 0; y < file.height; ++y) {
    for (int x = file.width / 2; x < file.width; ++x) {
      picture.At(x, y) = file.right;
    }
  }
  return EncodePng(picture);
}

bool Same(COLORREF shown, Rgba expected) {
  return shown == RGB(expected.r, expected.g, expected.b);
}

struct ScaleCase {
  const char* name;
  std::vector<const Shipped*> files;
  // Pixels per inch → the file shown, or nothing for an empty window.
  std::map<DWORD, const Shipped*> shown;
  // The settings file's lines after the target's.
  const char* splashSection = "";

  friend void PrintTo(const ScaleCase& row, std::ostream* out) { *out << row.name; }
};

class ScaleTest : public LauncherTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleTest, ShowsTheNearestPicturePixelForPixel) {
  for (const Shipped* file : GetParam().files) {
    WriteFile(case_.AppDir() / file->name, PictureOf(*file));
  }
  case_.WriteIni(
      "[Delphi]\r\nFullPath=" + case_.InstallTarget("target\\target.exe", kNeverQualifies).string() + "\r\n" +
      GetParam().splashSection);
  for (const auto& [pixelsPerInch, expected] : GetParam().shown) {
    SCOPED_TRACE(testing::Message() << pixelsPerInch << " pixels per inch");
    std::optional<Process> launcher;
    std::optional<HWND> splash;
    {
      const DisplayPixelsPerInch display(pixelsPerInch);
      launcher = StartLauncher();
      splash = WaitForVisibleWindow(launcher->Id(), kSplashCaption, kStartTimeout);
    }
    ASSERT_TRUE(splash);
    RECT rect{};
    ::GetWindowRect(*splash, &rect);
    EXPECT_EQ(rect.right - rect.left, expected ? expected->width : 0);
    EXPECT_EQ(rect.bottom - rect.top, expected ? expected->height : 0);
    if (expected) {
      const int w = expected->width;
      const int h = expected->height;
      const std::vector<std::pair<POINT, Rgba>> probes = {{{0, 0}, expected->left},
                                                          {{w / 2 - 1, h / 2}, expected->left},
                                                          {{w / 2, h / 2}, expected->right},
                                                          {{w - 1, h - 1}, expected->right}};
      const auto shows = [&](const std::pair<POINT, Rgba>& probe) {
        return Same(ScreenPixel({rect.left + probe.first.x, rect.top + probe.first.y}), probe.second);
      };
      EXPECT_TRUE(PollUntil(kTickBound, [&] { return std::ranges::all_of(probes, shows); }))
          << "the screen does not show " << Utf8(expected->name) << " pixel for pixel";
    }
    ASSERT_TRUE(case_.WaitForTargetRecord(kStartTimeout)) << "the target was not started";
    ExpectClosingEnds(*launcher, *splash);
    std::filesystem::remove(case_.Root() / "target" / "record.txt");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, ScaleTest,
    ::testing::Values(
        ScaleCase{"PlainAnd200",
                  {&kPlain, &kScale200},
                  {{96, &kPlain}, {120, &kPlain}, {144, &kScale200}, {192, &kScale200}}},
        ScaleCase{"PlainAnd150And200",
                  {&kPlain, &kScale150, &kScale200},
                  {{96, &kPlain}, {120, &kScale150}, {144, &kScale150}, {192, &kScale200}}},
        ScaleCase{"Only200",
                  {&kScale200},
                  {{96, nullptr}, {120, &kScale200}, {144, &kScale200}, {192, &kScale200}}},
        ScaleCase{"NoVariant", {&kPlain}, {{96, &kPlain}, {120, &kPlain}, {144, &kPlain}, {192, &kPlain}}},
        ScaleCase{"TranslucentPlainAnd200",
                  {&kPlain, &kScale200},
                  {{96, &kPlain}, {192, &kScale200}},
                  "[Splash]\r\nTranslucent=1\r\n"}),
    RowName{});

TEST_F(LauncherTest, ABrokenVariantIsReportedWhenChosenAndTheProgramStartsWithNoOtherPicture) {
  WriteFile(case_.AppDir() / kPlain.name, PictureOf(kPlain));
  WriteFile(case_.AppDir() / "splash.scale-200.png", "This is not a picture.\r\n");
  case_.WriteIniFullPath(case_.InstallTarget("target\\target.exe", kMainFormLater).string());
  std::optional<Process> launcher;
  std::optional<ErrorBox> box;
  {
    const DisplayPixelsPerInch display(192);
    launcher = StartLauncher();
    box = WaitForErrorBox(launcher->Id(), kStartTimeout);
  }
  ASSERT_TRUE(box) << "no error box";
  EXPECT_NE(box->text.find(L"splash.scale-200.png"), std::wstring::npos) << Utf8(box->text);
  ExpectPictureBoxWhileTheProgramStarts(*launcher, *box);
}

} // namespace
} // namespace e2e
