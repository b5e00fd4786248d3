// The end-to-end fixture's shared checks: the splash goes, error boxes stand alone and are answered,
// and the launcher ends cleanly with its app folder as it was.
#include "LauncherTest.h"

namespace e2e {

Process LauncherTest::StartLauncher(const StartOptions& options) {
  appFolderBefore_ = case_.AppFolderState();
  return case_.StartLauncher(options);
}

Process LauncherTest::StartLauncherIn(const std::filesystem::path& currentDir, const StartOptions& options) {
  appFolderBefore_ = case_.AppFolderState();
  return case_.StartLauncherIn(currentDir, options);
}

void LauncherTest::ExpectEndsWithin(const Process& launcher, std::chrono::milliseconds timeout) {
  const std::optional<DWORD> exitCode = launcher.WaitForExit(timeout);
  ASSERT_TRUE(exitCode.has_value()) << "the launcher still runs after " << timeout.count() << " ms";
  EXPECT_EQ(*exitCode, 0u);
  EXPECT_EQ(case_.AppFolderState(), appFolderBefore_);
}

bool LauncherTest::EndsShowingNoWindow(const Process& launcher) {
  bool windowShown = false;
  const bool ended = PollUntil(kStartTimeout, [&] {
    for (const HWND window : TopLevelWindowsOf(launcher.Id())) {
      windowShown = windowShown || ::IsWindowVisible(window);
    }
    return !launcher.IsRunning();
  });
  EXPECT_TRUE(ended) << "the launcher still runs after " << kStartTimeout.count() << " ms";
  return !windowShown;
}

void LauncherTest::ExpectSplashGoesAndLauncherEnds(const Process& launcher, HWND splash) {
  EXPECT_TRUE(PollUntil(kTickBound, [&] { return !::IsWindowVisible(splash); }))
      << "the splash is still up after " << kTickBound.count() << " ms";
  ExpectEndsWithin(launcher, kExitBound);
}

void LauncherTest::ExpectClosingEnds(const Process& launcher, HWND splash) {
  ::PostMessageW(splash, WM_CLOSE, 0, 0);
  ExpectSplashGoesAndLauncherEnds(launcher, splash);
}

void LauncherTest::ExpectErrorBoxEnds(const Process& launcher, const ErrorBox& box) {
  for (const HWND window : TopLevelWindowsOf(launcher.Id())) {
    EXPECT_FALSE(::IsWindowVisible(window) && TextOf(window) == kSplashCaption)
        << "a splash stands beside the box";
  }
  PressOk(box);
  ExpectEndsWithin(launcher, kExitBound);
  EXPECT_FALSE(case_.TargetStarted()) << "the target was started despite the error";
}

void LauncherTest::ExpectPictureBoxWhileTheProgramStarts(const Process& launcher, const ErrorBox& box) {
  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the program was not started while the box waited for its answer";
  for (const HWND window : TopLevelWindowsOf(launcher.Id())) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    EXPECT_FALSE(::IsWindowVisible(window) && rect.right > rect.left && rect.bottom > rect.top &&
                 window != box.window)
        << "a splash of " << rect.right - rect.left << " x " << rect.bottom - rect.top << " shows";
  }
  ASSERT_TRUE(WaitForVisibleWindowOfClass(record->processId, L"TMainForm", kStartTimeout));
  // The watch is done, but the box stays until it is answered.
  EXPECT_FALSE(launcher.WaitForExit(kFewTicks)) << "the launcher ended with its box unanswered";
  EXPECT_TRUE(::IsWindowVisible(box.window)) << "the box went unanswered";
  PressOk(box);
  ExpectEndsWithin(launcher, kExitBound);
}

bool RunningUnderWine() {
  return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

} // namespace e2e
