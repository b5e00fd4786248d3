// The splash window and its picture: a borderless, unowned, topmost window named "SplashForm", the
// size of splash.png and placed at the screen's centre, showing the picture over the button-face
// colour, or with [Splash] Translucent=1 over whatever lies beneath; an empty window without a
// picture; for a picture that cannot be read, the error box and then the end, with no target.
#include "LauncherTest.h"
#include "support/Backdrop.h"

#include "PictureFiles.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

using namespace testfiles;

constexpr Rgba kRed{200, 30, 40, 255};
constexpr Rgba kGreen{20, 160, 60, 255};
constexpr Rgba kClear{0, 0, 255, 0};
constexpr Rgba kTranslucentYellow{250, 230, 0, 96};
// What lies beneath the splash where a test puts a window there.
constexpr Rgba kBackdrop{40, 90, 230, 255};

struct Size {
  int width;
  int height;
};

Size SizeOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

POINT TopLeftOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return {rect.left, rect.top};
}

// Centred on the primary display, but never left of or above the virtual desktop.
POINT CentredOrigin(Size size) {
  return {
      std::max((::GetSystemMetrics(SM_CXSCREEN) - size.width) / 2, ::GetSystemMetrics(SM_XVIRTUALSCREEN)),
      std::max((::GetSystemMetrics(SM_CYSCREEN) - size.height) / 2, ::GetSystemMetrics(SM_YVIRTUALSCREEN))};
}

Rgba OverButtonFace(Rgba pixel) {
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const auto blend = [&](int source, int background) {
    return static_cast<std::uint8_t>((source * pixel.a + background * (255 - pixel.a) + 127) / 255);
  };
  return {blend(pixel.r, GetRValue(face)), blend(pixel.g, GetGValue(face)), blend(pixel.b, GetBValue(face)),
          255};
}

// Blending may round either way.
bool Near(COLORREF shown, Rgba expected) {
  return std::abs(GetRValue(shown) - expected.r) <= 2 && std::abs(GetGValue(shown) - expected.g) <= 2 &&
         std::abs(GetBValue(shown) - expected.b) <= 2;
}

std::string Describe(COLORREF color) {
  std::ostringstream text;
  text << "(" << int{GetRValue(color)} << ", " << int{GetGValue(color)} << ", " << int{GetBValue(color)}
       << ")";
  return text.str();
}

std::string Describe(Rgba color) {
  return Describe(RGB(color.r, color.g, color.b));
}

struct Probe {
  POINT offset; // within the picture
  Rgba expected;
};

void ExpectScreenShows(POINT origin, const std::vector<Probe>& probes) {
  const auto shownAt = [&](const Probe& probe) {
    return ScreenPixel({origin.x + probe.offset.x, origin.y + probe.offset.y});
  };
  // The window is painted a moment after it shows.
  PollUntil(kTickBound, [&] {
    return std::ranges::all_of(probes,
                               [&](const Probe& probe) { return Near(shownAt(probe), probe.expected); });
  });
  for (const Probe& probe : probes) {
    EXPECT_TRUE(Near(shownAt(probe), probe.expected))
        << "at (" << probe.offset.x << ", " << probe.offset.y << ") the screen shows "
        << Describe(shownAt(probe)) << ", expected " << Describe(probe.expected);
  }
}

void ExpectSplashStyle(HWND splash) {
  const auto style = static_cast<DWORD>(::GetWindowLongW(splash, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(::GetWindowLongW(splash, GWL_EXSTYLE));
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME), 0u) << "the splash has a frame";
  EXPECT_NE(exStyle & WS_EX_TOPMOST, 0u) << "the splash is not topmost";
  EXPECT_EQ(exStyle & WS_EX_TOOLWINDOW, 0u) << "the splash would have no taskbar button";
  EXPECT_EQ(::GetWindow(splash, GW_OWNER), nullptr) << "the splash has an owner";
  RECT client{};
  ::GetClientRect(splash, &client);
  EXPECT_EQ(SizeOf(splash).width, client.right);
  EXPECT_EQ(SizeOf(splash).height, client.bottom);
}

// 240 x 160: red and green above, clear and translucent yellow below.
Picture Quadrants() {
  Picture picture(240, 160, kRed);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool right = x >= picture.width / 2;
      const bool lower = y >= picture.height / 2;
      picture.At(x, y) = lower ? (right ? kTranslucentYellow : kClear) : (right ? kGreen : kRed);
    }
  }
  return picture;
}

TEST_F(LauncherTest, SplashIsABorderlessTopmostCentredWindowShowingThePicture) {
  case_.WriteSplash(EncodePng(Quadrants()));
  case_.WriteIniFullPath(case_.InstallTarget("target\\target.exe", kNeverQualifies).string());
  const Process launcher = StartLauncher();

  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  ExpectSplashStyle(*splash);
  EXPECT_EQ(SizeOf(*splash).width, 240);
  EXPECT_EQ(SizeOf(*splash).height, 160);
  const POINT origin = TopLeftOf(*splash);
  EXPECT_EQ(origin.x, CentredOrigin({240, 160}).x);
  EXPECT_EQ(origin.y, CentredOrigin({240, 160}).y);
  ExpectScreenShows(origin, {{{0, 0}, kRed},
                             {{60, 40}, kRed},
                             {{180, 40}, kGreen},
                             {{239, 0}, kGreen},
                             {{60, 120}, OverButtonFace(kClear)},
                             {{180, 120}, OverButtonFace(kTranslucentYellow)},
                             {{239, 159}, OverButtonFace(kTranslucentYellow)}});
  ASSERT_TRUE(case_.WaitForTargetRecord(kStartTimeout)) << "the target was not started";
  ExpectClosingEnds(launcher, *splash);
}

struct SplashSection {
  const char* name;
  const char* text; // the settings file's lines after the target's
  bool translucent;

  friend void PrintTo(const SplashSection& row, std::ostream* out) { *out << row.name; }
};

const auto kSplashSections =
    ::testing::Values(SplashSection{"Translucent", "[Splash]\r\nTranslucent=1\r\n", true},
                      SplashSection{"TranslucentQuoted", "[Splash]\r\nTranslucent = \"1\"\r\n", true},
                      SplashSection{"NoSetting", "", false},
                      SplashSection{"TranslucentZero", "[Splash]\r\nTranslucent=0\r\n", false});

class TranslucentTest : public LauncherTest, public ::testing::WithParamInterface<SplashSection> {
protected:
  void WriteSettings(const std::string& target) const {
    case_.WriteIni("[Delphi]\r\nFullPath=" + target + "\r\n" + GetParam().text);
  }
};

// A window of a known colour lies beneath the splash: with the setting, the picture's clear pixels
// show it and let clicks through to it, its opaque pixels show the picture; without, the clear pixels
// show the button face as ever. Everything else is the plain splash's. Wine without a compositor
// shows any alpha but 0 as opaque, so the translucent pixels' blend is checked on Windows only (the
// decoder's tests prove the pixels it is given).
TEST_P(TranslucentTest, ClearPixelsShowWhatLiesBeneathOnlyWithTheSetting) {
  const Size size{240, 160};
  const POINT origin = CentredOrigin(size);
  const Backdrop backdrop(
      {origin.x - 40, origin.y - 40, origin.x + size.width + 40, origin.y + size.height + 40},
      RGB(kBackdrop.r, kBackdrop.g, kBackdrop.b));
  ExpectScreenShows(origin, {{{60, 120}, kBackdrop}});
  case_.WriteSplash(EncodePng(Quadrants()));
  WriteSettings(case_.InstallTarget("target\\target.exe", kNeverQualifies).string());
  const Process launcher = StartLauncher();

  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  ExpectSplashStyle(*splash);
  const bool translucent = GetParam().translucent;
  EXPECT_EQ((::GetWindowLongW(*splash, GWL_EXSTYLE) & WS_EX_LAYERED) != 0, translucent);
  EXPECT_EQ(SizeOf(*splash).width, size.width);
  EXPECT_EQ(SizeOf(*splash).height, size.height);
  EXPECT_EQ(TopLeftOf(*splash).x, origin.x);
  EXPECT_EQ(TopLeftOf(*splash).y, origin.y);
  const Rgba clear = translucent ? kBackdrop : OverButtonFace(kClear);
  std::vector<Probe> probes = {{{0, 0}, kRed},        {{60, 40}, kRed},   {{239, 0}, kGreen},
                               {{180, 40}, kGreen},   {{60, 120}, clear}, {{0, 159}, clear},
                               {{-20, 80}, kBackdrop}};
  if (!translucent) {
    probes.push_back({{180, 120}, OverButtonFace(kTranslucentYellow)});
  } else if (!RunningUnderWine()) {
    const auto over = [](int value, int beneath) {
      return static_cast<std::uint8_t>(
          (value * kTranslucentYellow.a + beneath * (255 - kTranslucentYellow.a) + 127) / 255);
    };
    probes.push_back({{180, 120},
                      {over(kTranslucentYellow.r, kBackdrop.r), over(kTranslucentYellow.g, kBackdrop.g),
                       over(kTranslucentYellow.b, kBackdrop.b), 255}});
  }
  ExpectScreenShows(origin, probes);
  // Wine's own hit test knows nothing of a layered window's alpha (the X server's shape lets clicks
  // through, the system's window search does not), so where a click goes is asked on Windows only.
  if (!RunningUnderWine()) {
    EXPECT_EQ(::WindowFromPoint({origin.x + 60, origin.y + 120}), translucent ? backdrop.Window() : *splash)
        << "a click on a clear pixel of the picture goes to the wrong window";
    EXPECT_EQ(::WindowFromPoint({origin.x + 60, origin.y + 40}), *splash);
  }
  ASSERT_TRUE(case_.WaitForTargetRecord(kStartTimeout)) << "the target was not started";
  ExpectClosingEnds(launcher, *splash);
}

TEST_P(TranslucentTest, WithoutPictureTheWindowIsEmptyAndTheTargetIsStillWatched) {
  WriteSettings(case_.InstallTarget("target\\target.exe", kMainFormLater).string());
  const Process launcher = StartLauncher();

  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  EXPECT_EQ(SizeOf(*splash).width, 0);
  EXPECT_EQ(SizeOf(*splash).height, 0);
  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  const std::optional<Process> target = Process::Open(record->processId);
  ASSERT_TRUE(target);
  ASSERT_TRUE(WaitForVisibleWindowOfClass(target->Id(), L"TMainForm", kStartTimeout));
  ExpectSplashGoesAndLauncherEnds(launcher, *splash);
}

INSTANTIATE_TEST_SUITE_P(Pictures, TranslucentTest, kSplashSections, RowName{});

struct Oversize {
  const char* name;
  int extraWidth; // beyond the primary display
  int extraHeight;

  friend void PrintTo(const Oversize& row, std::ostream* out) { *out << row.name; }
};

class OversizeTest : public LauncherTest, public ::testing::WithParamInterface<Oversize> {};

TEST_P(OversizeTest, PictureLargerThanTheDisplayStartsAtTheDesktopsEdge) {
  const Size size{GetParam().extraWidth > 0 ? ::GetSystemMetrics(SM_CXSCREEN) + GetParam().extraWidth : 200,
                  GetParam().extraHeight > 0 ? ::GetSystemMetrics(SM_CYSCREEN) + GetParam().extraHeight
                                             : 150};
  case_.WriteSplash(EncodePng(Picture(size.width, size.height, kGreen)));
  case_.WriteIniFullPath(case_.InstallTarget("target\\target.exe", kNeverQualifies).string());
  const Process launcher = StartLauncher();

  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  EXPECT_EQ(SizeOf(*splash).width, size.width);
  EXPECT_EQ(SizeOf(*splash).height, size.height);
  EXPECT_EQ(TopLeftOf(*splash).x, CentredOrigin(size).x);
  EXPECT_EQ(TopLeftOf(*splash).y, CentredOrigin(size).y);
  ExpectClosingEnds(launcher, *splash);
}

INSTANTIATE_TEST_SUITE_P(Pictures, OversizeTest,
                         ::testing::Values(Oversize{"Wider", 121, 0}, Oversize{"Taller", 0, 77},
                                           Oversize{"WiderAndTaller", 40, 40}),
                         RowName{});

std::string SmallPng() {
  return EncodePng(Picture(16, 12, kGreen));
}

std::string WithBadHeaderCrc() {
  std::string png = SmallPng();
  png[kPngSignature.size() + 8 + 13 + 3] ^= 0x55; // last byte of the IHDR chunk's CRC
  return png;
}

std::string Truncated() {
  const std::string png = SmallPng();
  return png.substr(0, png.size() / 2);
}

std::string HugeDeclaredSize() {
  return PngDeclaringSize(60000, 60000);
}

std::string Fixture(const char* name) {
  std::ifstream in(TestProgramDir() / "e2e-fixtures" / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Unreadable {
  const char* name;
  std::string (*content)();

  friend void PrintTo(const Unreadable& row, std::ostream* out) { *out << row.name; }
};

class UnreadablePictureTest : public LauncherTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadablePictureTest, ShowsTheErrorWhileTheProgramStartsWithoutASplash) {
  case_.WriteSplash(GetParam().content());
  case_.WriteIniFullPath(case_.InstallTarget("target\\target.exe", kMainFormLater).string());
  const Process launcher = StartLauncher();

  const std::optional<ErrorBox> box = WaitForErrorBox(launcher.Id(), kStartTimeout);
  ASSERT_TRUE(box) << "no error box";
  EXPECT_NE(box->text.find(L"splash.png"), std::wstring::npos)
      << "the message names no picture: " << Utf8(box->text);
  EXPECT_EQ(box->caption, case_.LauncherTitle()) << "the box is not captioned with the program's title";
  ExpectPictureBoxWhileTheProgramStarts(launcher, *box);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, UnreadablePictureTest,
    ::testing::Values(Unreadable{"Text", [] { return std::string("This is not a picture.\r\n"); }},
                      Unreadable{"ZeroBytes", [] { return std::string(); }},
                      Unreadable{"OnlyTheSignature", [] { return std::string(kPngSignature); }},
                      Unreadable{"TruncatedPng", Truncated}, Unreadable{"PngWithBadCrc", WithBadHeaderCrc},
                      Unreadable{"HugeDeclaredSize", HugeDeclaredSize},
                      Unreadable{"Bitmap", [] { return EncodeBmp(Picture(16, 12, kGreen)); }},
                      Unreadable{"Jpeg", [] { return Fixture("green.jpg"); }}),
    RowName{});

} // namespace
} // namespace e2e
