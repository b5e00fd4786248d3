// The watch: the splash goes once the target shows a visible window, top-level or child, whose class
// is not "TApplication" in any letter case; windows that are hidden, or lie under a hidden parent,
// do not count.
#include "LauncherTest.h"
#include "PngCorpus.h"

namespace e2e {
namespace {

struct WatchCase {
  const char* name;
  const char* windowScript;
  const wchar_t* lastClass; // of the script's last window
  bool endsSplash;

  friend void PrintTo(const WatchCase& row, std::ostream* out) { *out << row.name; }
};

class WatchTest : public LauncherTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchTest, EndsTheSplashOnlyForAVisibleWindowOtherThanTApplication) {
  case_.WriteIniFullPath(case_.InstallTarget("target\\target.exe", GetParam().windowScript).string());
  const Process launcher = StartLauncher();
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  const std::optional<Process> target = Process::Open(record->processId);
  ASSERT_TRUE(target) << "the target ended early";

  if (GetParam().endsSplash) {
    ASSERT_TRUE(WaitForVisibleWindowOfClass(target->Id(), GetParam().lastClass, kStartTimeout));
    ExpectSplashGoesAndLauncherEnds(launcher, *splash);
  } else {
    ASSERT_TRUE(WaitForWindowsOfClasses(target->Id(), {GetParam().lastClass}, kStartTimeout));
    std::this_thread::sleep_for(kFewTicks);
    ASSERT_TRUE(::IsWindowVisible(*splash)) << "the splash went although no window qualifies";
    ExpectClosingEnds(launcher, *splash);
  }
  EXPECT_TRUE(target->IsRunning()) << "the target must outlive the launcher";
}

INSTANTIATE_TEST_SUITE_P(
    TargetWindows, WatchTest,
    ::testing::Values(
        WatchCase{"OnlyTApplication", "0 TApplication - shown\n", L"TApplication", false},
        WatchCase{"OnlyTApplicationInLowerCase", "0 tapplication - shown\n", L"tapplication", false},
        WatchCase{"OnlyTApplicationInMixedCase", "0 tAPPlicatION - shown\n", L"tAPPlicatION", false},
        WatchCase{"OnlyAHiddenWindow", "0 TMainForm - hidden\n", L"TMainForm", false},
        WatchCase{"VisibleStyleChildUnderHiddenParent", "0 TMainForm - hidden\n0 TPanel 0 shown\n", L"TPanel",
                  false},
        WatchCase{"VisibleChildUnderVisibleTApplication", "0 TApplication - shown\n800 TPanel 0 shown\n",
                  L"TPanel", true},
        WatchCase{"ClassOneLongerThanTApplication", "800 TApplicationX - shown\n", L"TApplicationX", true},
        WatchCase{"ClassOneShorterThanTApplication", "800 TApplicatio - shown\n", L"TApplicatio", true}),
    RowName{});

// The program's window is up while the launcher is still making its splash (the picture takes it
// about a second to decode): the splash never shows, and the launcher ends.
TEST_F(LauncherTest, AWindowUpBeforeTheSplashWouldShowKeepsItFromShowing) {
  case_.WriteIniFullPath(case_.InstallTarget("target\\target.exe", "0 TMainForm - shown\n").string());
  case_.WriteSplash(testfiles::SlowToDecodePng(kSlowPictureSide));
  StartOptions fromShell;
  fromShell.fromShell = true;
  const Process launcher = StartLauncher(fromShell);
  EXPECT_TRUE(EndsShowingNoWindow(launcher)) << "the splash showed over the program's window";
  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  EXPECT_TRUE(WaitForVisibleWindowOfClass(record->processId, L"TMainForm", std::chrono::milliseconds(0)));
  ExpectEndsWithin(launcher, kExitBound);
}

} // namespace
} // namespace e2e
