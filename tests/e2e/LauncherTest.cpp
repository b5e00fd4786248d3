#include "LauncherTest.h"

namespace e2e {

Process LauncherTest::StartLauncher() {
  appFolderBefore_ = case_.AppFolderState();
  return case_.StartLauncher();
}

void LauncherTest::ExpectEndsWithin(const Process& launcher, std::chrono::milliseconds timeout) {
  const std::optional<DWORD> exitCode = launcher.WaitForExit(timeout);
  ASSERT_TRUE(exitCode.has_value()) << "the launcher still runs after " << timeout.count() << " ms";
  EXPECT_EQ(*exitCode, 0u);
  EXPECT_EQ(case_.AppFolderState(), appFolderBefore_);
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

bool RunningUnderWine() {
  return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

} // namespace e2e
