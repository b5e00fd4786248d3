// The splash goes once nothing of the target is left running: a target that ends without a window,
// at once or later, ends it; one that hands over to a program it started is followed to that
// program, whose window then ends the splash, or whose own end does. Never earlier, and always
// silently: exit code 0 and no box.
#include "LauncherTest.h"

#include <functional>

namespace e2e {
namespace {

struct EndCase {
  const char* name;
  const char* targetScript;
  // What the target starts, at child\child.exe; nothing without one.
  const char* childScript;
  bool childShowsWindow;

  friend void PrintTo(const EndCase& row, std::ostream* out) { *out << row.name; }
};

class TargetEndsTest : public LauncherTest, public ::testing::WithParamInterface<EndCase> {};

// The splash is up for as long as the condition holds; false once the condition stopped holding,
// or when the splash went while it still held.
bool SplashStaysWhile(HWND splash, const std::function<bool()>& holds) {
  bool wentEarly = false;
  const bool stopped = PollUntil(kStartTimeout, [&] {
    const bool visible = ::IsWindowVisible(splash) != FALSE;
    const bool stillHolds = holds();
    wentEarly = wentEarly || (stillHolds && !visible);
    return !stillHolds || wentEarly;
  });
  EXPECT_FALSE(wentEarly) << "the splash went before the event that ends it";
  return stopped && !wentEarly;
}

TEST_P(TargetEndsTest, TheSplashGoesWithTheEventThatEndsItAndNotBefore) {
  const EndCase& row = GetParam();
  if (row.childScript != nullptr) {
    case_.InstallProgram("child\\child.exe", row.childScript);
  }
  case_.WriteIniFullPath(case_.InstallTarget("target\\target.exe", row.targetScript).string());
  const Process launcher = StartLauncher();
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  // Nothing when it has ended already.
  const std::optional<Process> target = Process::Open(record->processId);

  if (row.childScript == nullptr) {
    if (target) {
      ASSERT_TRUE(SplashStaysWhile(*splash, [&] { return target->IsRunning(); }));
    }
    ExpectSplashGoesAndLauncherEnds(launcher, *splash);
    return;
  }
  const std::optional<TargetRecord> childRecord = case_.WaitForRecordOf("child\\child.exe", kStartTimeout);
  ASSERT_TRUE(childRecord) << "the target did not start its program";
  const std::optional<Process> child = Process::Open(childRecord->processId);
  ASSERT_TRUE(child) << "the started program ended early";
  if (target) {
    ASSERT_TRUE(SplashStaysWhile(*splash, [&] { return target->IsRunning(); }));
  }
  if (row.childShowsWindow) {
    ASSERT_TRUE(SplashStaysWhile(*splash, [&] {
      return !WaitForVisibleWindowOfClass(child->Id(), L"TMainForm", std::chrono::milliseconds(0));
    }));
    ExpectSplashGoesAndLauncherEnds(launcher, *splash);
    EXPECT_TRUE(child->IsRunning()) << "the program must outlive the launcher";
  } else {
    ASSERT_TRUE(SplashStaysWhile(*splash, [&] { return child->IsRunning(); }));
    ExpectSplashGoesAndLauncherEnds(launcher, *splash);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TargetEndsTest,
    ::testing::Values(EndCase{"TargetEndsAtOnce", "0 exit\n", nullptr, false},
                      EndCase{"TargetEndsLater", "1500 exit\n", nullptr, false},
                      EndCase{"HandsOverToAProgramThatShowsItsWindowLater",
                              "0 start ..\\child\\child.exe\n200 exit\n", "2500 TMainForm - shown\n", true},
                      EndCase{"HandsOverToAProgramThatEndsWithoutAWindow",
                              "0 start ..\\child\\child.exe\n200 exit\n", "1500 exit\n", false}),
    RowName{});

} // namespace
} // namespace e2e
