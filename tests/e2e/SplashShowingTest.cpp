// How the splash shows as its settings ask: a minimum time, a fade read while it runs, an age limit of
// its own, an ordinary window in place of a topmost one, and a value that cannot be read.
#include "LauncherTest.h"
#include "support/Backdrop.h"

#include <algorithm>
#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class SplashShowingTest : public LauncherTest {
protected:
  // The settings with the target's window script and the [Splash] lines given.
  void Install(std::string_view windowScript, const std::string& splashLines) {
    case_.WriteIni(
        "[Delphi]\r\nFullPath=" + case_.InstallTarget("target\\target.exe", windowScript).string() +
        "\r\n[Splash]\r\n" + splashLines);
  }

  // The splash, once it has shown and the target's main window is up beside it.
  std::optional<HWND> SplashBesideTheProgramsWindow(const Process& launcher) const {
    const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
    const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
    if (!splash || !record || !WaitForVisibleWindowOfClass(record->processId, L"TMainForm", kStartTimeout)) {
      ADD_FAILURE() << "no splash, or no program's window beside it";
      return std::nullopt;
    }
    return splash;
  }
};

// The opacity a window has of its own, where it has one.
std::optional<BYTE> OpacityOf(HWND window) {
  BYTE alpha = 0;
  DWORD flags = 0;
  if ((::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) == 0 ||
      !::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) || (flags & LWA_ALPHA) == 0) {
    return std::nullopt;
  }
  return alpha;
}

bool LetsClicksThrough(HWND window) {
  return (::GetWindowLongPtrW(window, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) ==
         (WS_EX_LAYERED | WS_EX_TRANSPARENT);
}

// The first window lies above the second in the desktop's order.
bool Above(HWND upper, HWND lower) {
  for (HWND window = ::GetTopWindow(nullptr); window != nullptr; window = ::GetWindow(window, GW_HWNDNEXT)) {
    if (window == upper) {
      return true;
    }
    if (window == lower) {
      return false;
    }
  }
  return false;
}

TEST_F(SplashShowingTest, TheSplashStaysItsMinimumTimeOverAWindowShownAtOnce) {
  Install("0 TMainForm - shown\n", "MinimumShowTime=3000\r\n");
  const Process launcher = StartLauncher();
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  const Clock::time_point seen = Clock::now();
  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  ASSERT_TRUE(WaitForVisibleWindowOfClass(record->processId, L"TMainForm", kStartTimeout));
  std::this_thread::sleep_for(kFewTicks / 2);
  EXPECT_TRUE(launcher.IsRunning() && ::IsWindowVisible(*splash))
      << "the splash went with the program's window";
  ExpectEndsWithin(launcher, kStartTimeout);
  // Seen at its showing, which comes just before its first paint.
  EXPECT_GE(Clock::now() - seen, 2500ms) << "the splash went before its minimum time";
}

TEST_F(SplashShowingTest, AClosedSplashEndsAtOnceWithinItsMinimumTime) {
  Install("0 TMainForm - shown\n", "MinimumShowTime=60000\r\n");
  const Process launcher = StartLauncher();
  const std::optional<HWND> splash = SplashBesideTheProgramsWindow(launcher);
  ASSERT_TRUE(splash);
  ExpectClosingEnds(launcher, *splash);
}

// With no Translucent, the opacity is the window's own, read as the fade runs.
TEST_F(SplashShowingTest, FadesInThenOutLettingClicksThroughAndEndsOnceTheFadeIsDone) {
  Install(kMainFormLater, "FadeIn=1000\r\nFadeOut=1500\r\n");
  const Process launcher = StartLauncher();
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  std::vector<BYTE> risen;
  ASSERT_TRUE(PollUntil(kStartTimeout, [&] {
    const std::optional<BYTE> opacity = OpacityOf(*splash);
    if (opacity && (risen.empty() || risen.back() != *opacity)) {
      risen.push_back(*opacity);
    }
    return opacity == 255;
  })) << "the splash never became opaque";
  EXPECT_TRUE(std::ranges::is_sorted(risen)) << "the opacity fell while fading in";
  EXPECT_TRUE(std::ranges::any_of(risen, [](BYTE o) { return o > 0 && o < 255; })) << "no fade-in was seen";
  EXPECT_FALSE(LetsClicksThrough(*splash)) << "clicks went through the splash before it faded out";

  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  ASSERT_TRUE(WaitForVisibleWindowOfClass(record->processId, L"TMainForm", kStartTimeout));
  std::optional<BYTE> midway;
  bool throughMidway = false;
  ASSERT_TRUE(PollUntil(kStartTimeout, [&] {
    const std::optional<BYTE> opacity = OpacityOf(*splash);
    if (opacity && *opacity > 0 && *opacity < 255 && ::IsWindowVisible(*splash)) {
      midway = opacity;
      throughMidway = LetsClicksThrough(*splash);
    }
    return midway.has_value() || !launcher.IsRunning();
  }));
  ASSERT_TRUE(midway) << "no fade-out was seen";
  EXPECT_TRUE(launcher.IsRunning()) << "the launcher ended before its fade was done";
  EXPECT_TRUE(throughMidway) << "the fading splash kept the clicks";
  ExpectEndsWithin(launcher, kExitBound);
}

// A translucent picture's opacity is the blend of its layered content, which no other process can read:
// the fades run, no box is said, and the launcher ends after the fade-out.
TEST_F(SplashShowingTest, ATranslucentSplashFadesAndEndsWithoutABox) {
  Install(kMainFormLater, "Translucent=1\r\nFadeIn=500\r\nFadeOut=1000\r\n");
  const Process launcher = StartLauncher();
  const std::optional<HWND> splash = SplashBesideTheProgramsWindow(launcher);
  ASSERT_TRUE(splash);
  ASSERT_TRUE(PollUntil(kStartTimeout, [&] { return LetsClicksThrough(*splash) || !launcher.IsRunning(); }));
  EXPECT_TRUE(launcher.IsRunning()) << "the launcher ended before its fade-out";
  EXPECT_FALSE(WaitForErrorBox(launcher.Id(), std::chrono::milliseconds(0))) << "a box showed";
  ExpectEndsWithin(launcher, kExitBound);
}

// Minimized, the splash neither fades nor waits: restored, it shows whole.
TEST_F(SplashShowingTest, AMinimizedSplashShowsWholeAndDoesNotWait) {
  Install(kMainFormLater, "FadeIn=2000\r\nMinimumShowTime=60000\r\n");
  StartOptions options;
  options.fromShell = true;
  options.showCommand = SW_SHOWMINNOACTIVE;
  const Process launcher = StartLauncher(options);
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  ASSERT_TRUE(::IsIconic(*splash));
  EXPECT_TRUE(PollUntil(kStartTimeout, [&] { return OpacityOf(*splash) == 255; }))
      << "the minimized splash stays faded";
  ExpectEndsWithin(launcher, kStartTimeout);
}

TEST_F(SplashShowingTest, ATimeoutOfItsOwnEndsTheSplashWhileNoWindowQualifies) {
  Install(kNeverQualifies, "Timeout=6\r\n");
  const Clock::time_point started = Clock::now();
  const Process launcher = StartLauncher();
  ASSERT_TRUE(WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout));
  ExpectEndsWithin(launcher, kStartTimeout + 6s);
  EXPECT_GE(Clock::now() - started, 6s) << "the splash went before its age limit";
  ASSERT_TRUE(case_.TargetStarted());
}

struct StackCase {
  const char* name;
  const char* splashLines;
  bool topMost;

  friend void PrintTo(const StackCase& row, std::ostream* out) { *out << row.name; }
};

class SplashStackTest : public SplashShowingTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(SplashStackTest, AnOrdinarySplashLiesBelowAWindowBroughtForwardAndKeepsItsPlaceOnTheTaskbar) {
  Install(kNeverQualifies, GetParam().splashLines);
  const Process launcher = StartLauncher();
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  const LONG_PTR exStyle = ::GetWindowLongPtrW(*splash, GWL_EXSTYLE);
  EXPECT_EQ((exStyle & WS_EX_TOPMOST) != 0, GetParam().topMost);
  EXPECT_NE(exStyle & WS_EX_APPWINDOW, 0) << "no taskbar button";
  RECT area{};
  ::GetWindowRect(*splash, &area);
  EXPECT_NEAR((area.left + area.right) / 2, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1) << "not centred";
  EXPECT_NEAR((area.top + area.bottom) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 1) << "not centred";

  const Backdrop other(area, RGB(0, 0, 255));
  ::SetWindowPos(other.Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(Above(other.Window(), *splash), !GetParam().topMost);
  EXPECT_TRUE(::IsWindowVisible(*splash));
  ExpectClosingEnds(launcher, *splash);
}

INSTANTIATE_TEST_SUITE_P(TopMost, SplashStackTest,
                         ::testing::Values(StackCase{"ByDefault", "", true},
                                           StackCase{"One", "TopMost=1\r\n", true},
                                           StackCase{"Zero", "TopMost=0\r\n", false}),
                         RowName{});

TEST_F(SplashShowingTest, AValueThatCannotBeReadIsSaidAndNothingStarts) {
  Install(kNeverQualifies, "FadeOut=3000\r\n");
  const Process launcher = StartLauncher();
  const std::optional<ErrorBox> box = WaitForErrorBox(launcher.Id(), kStartTimeout);
  ASSERT_TRUE(box) << "the launcher ended without a word";
  for (const std::wstring& named :
       {case_.IniPath().wstring(), std::wstring(L"FadeOut"), std::wstring(L"3000")}) {
    EXPECT_NE(box->text.find(named), std::wstring::npos) << Utf8(box->text);
  }
  ExpectErrorBoxEnds(launcher, *box);
}

} // namespace
} // namespace e2e
