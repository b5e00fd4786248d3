// What the user's start asks of the program reaches it through the launcher: the arguments after the
// launcher's name, the show command of its start-up record and its priority class. The splash keeps
// its own size and place, and the launcher lowers itself to the idle class once the target runs.
#include "LauncherTest.h"

#include "PictureFiles.h"

namespace e2e {
namespace {

using namespace testfiles;

struct ArgumentsCase {
  const char* name;
  const wchar_t* arguments;
  // What the target's command line holds after "/ns", in UTF-8.
  const char* expectedTail;

  friend void PrintTo(const ArgumentsCase& row, std::ostream* out) { *out << row.name; }
};

class ArgumentsTest : public LauncherTest, public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(ArgumentsTest, ReachTheTargetUnchangedAfterTheSwitch) {
  const std::string target = case_.InstallTarget("target\\target.exe", kMainFormLater).string();
  case_.WriteIniFullPath(target);
  StartOptions options;
  options.arguments = GetParam().arguments;
  const Process launcher = StartLauncher(options);
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  EXPECT_EQ(record->commandLine, "\"" + target + "\" /ns" + GetParam().expectedTail);
  ASSERT_TRUE(WaitForVisibleWindowOfClass(record->processId, L"TMainForm", kStartTimeout));
  ExpectSplashGoesAndLauncherEnds(launcher, *splash);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ArgumentsTest,
                         ::testing::Values(
                             // A document from a file association, a quote escaped for the C runtime and a
                             // word that code page 1252 cannot write.
                             ArgumentsCase{
                                 "QuotedPathEscapedQuoteAndCyrillic",
                                 L"\"C:\\Docs\\plan  two.xyz\" say\\\"hi\\\" \u0434\u043e\u043c",
                                 " \"C:\\Docs\\plan  two.xyz\" say\\\"hi\\\" \xd0\xb4\xd0\xbe\xd0\xbc"},
                             ArgumentsCase{"DoubledAndTrailingBlanksKept", L"a  b\\\\  ", " a  b\\\\  "},
                             ArgumentsCase{"OnlyBlanksAddNothing", L"  \t ", ""}),
                         RowName{});

TEST_F(LauncherTest, AMaximizedStartGoesToTheTargetAndTheSplashKeepsItsSizeAndPlace) {
  case_.WriteSplash(EncodePng(Picture(48, 36, Rgba{20, 160, 60, 255})));
  case_.WriteIniFullPath(case_.InstallTarget("target\\target.exe", kMainFormLater).string());
  StartOptions options;
  options.showCommand = SW_SHOWMAXIMIZED;
  const Process launcher = StartLauncher(options);
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  EXPECT_FALSE(::IsZoomed(*splash));
  RECT rect{};
  ::GetWindowRect(*splash, &rect);
  EXPECT_EQ(rect.right - rect.left, 48);
  EXPECT_EQ(rect.bottom - rect.top, 36);
  EXPECT_EQ(rect.left, (::GetSystemMetrics(SM_CXSCREEN) - 48) / 2);
  EXPECT_EQ(rect.top, (::GetSystemMetrics(SM_CYSCREEN) - 36) / 2);

  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  EXPECT_NE(record->startupFlags & STARTF_USESHOWWINDOW, 0u);
  EXPECT_EQ(record->showWindow, SW_SHOWMAXIMIZED);
  ASSERT_TRUE(WaitForVisibleWindowOfClass(record->processId, L"TMainForm", kStartTimeout));
  ExpectSplashGoesAndLauncherEnds(launcher, *splash);
}

struct MinimizedCase {
  const char* name;
  WORD showCommand;

  friend void PrintTo(const MinimizedCase& row, std::ostream* out) { *out << row.name; }
};

class MinimizedStartTest : public LauncherTest, public ::testing::WithParamInterface<MinimizedCase> {};

// A shortcut's "Minimized", start /min, PowerShell's and a script host's minimized window styles: the
// splash shows minimized, and the program gets the state as the launcher got it.
TEST_P(MinimizedStartTest, ShowsTheSplashMinimizedAndHandsTheStateOn) {
  case_.WriteIniFullPath(case_.InstallTarget("target\\target.exe", kMainFormLater).string());
  StartOptions options;
  options.fromShell = true;
  options.showCommand = GetParam().showCommand;
  const Process launcher = StartLauncher(options);
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  EXPECT_TRUE(::IsIconic(*splash)) << "the splash is not minimized";
  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  EXPECT_NE(record->startupFlags & STARTF_USESHOWWINDOW, 0u);
  EXPECT_EQ(record->showWindow, GetParam().showCommand);
  ExpectEndsWithin(launcher, kStartTimeout);
}

INSTANTIATE_TEST_SUITE_P(ShowStates, MinimizedStartTest,
                         ::testing::Values(MinimizedCase{"ShowMinimized", SW_SHOWMINIMIZED},
                                           MinimizedCase{"Minimize", SW_MINIMIZE},
                                           MinimizedCase{"ShowMinNoActive", SW_SHOWMINNOACTIVE},
                                           MinimizedCase{"ForceMinimize", SW_FORCEMINIMIZE}),
                         RowName{});

// Wine drops a priority class named at a process's creation, so there the target's class is checked
// on Windows only; that the launcher names it to the system is proven through the start's seam
// (TargetStartTest). The launcher's own lowering shows under Wine too.
// The launcher takes no processor time from the program, but the thread that watches for the program's
// windows is never starved by it: it runs at the highest level of the idle class.
TEST_F(LauncherTest, TheTargetKeepsTheClassTheLauncherWasStartedWithAndTheLauncherThenIdles) {
  case_.WriteIniFullPath(case_.InstallTarget("target\\target.exe", kNeverQualifies).string());
  StartOptions options;
  options.priorityClass = BELOW_NORMAL_PRIORITY_CLASS;
  const Process launcher = StartLauncher(options);
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  if (!RunningUnderWine()) {
    EXPECT_EQ(record->priorityClass, static_cast<DWORD>(BELOW_NORMAL_PRIORITY_CLASS));
  }
  EXPECT_TRUE(PollUntil(kTickBound, [&] {
    return ::GetPriorityClass(launcher.Handle()) == static_cast<DWORD>(IDLE_PRIORITY_CLASS);
  })) << "the launcher did not lower itself once the target had started";
  const UniqueHandle watching(
      ::OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, ::GetWindowThreadProcessId(*splash, nullptr)));
  ASSERT_NE(watching.get(), nullptr);
  EXPECT_EQ(::GetThreadPriority(watching.get()), THREAD_PRIORITY_TIME_CRITICAL);
  ExpectClosingEnds(launcher, *splash);
}

} // namespace
} // namespace e2e
