// A normal start: the launcher starts the target with its quoted path and "/ns" in the launcher's own
// current directory at the launcher's own starting class, lowers itself to the idle class, and ends
// once the target shows a window other than its application window, leaving the target running.
#include "LauncherTest.h"

namespace e2e {
namespace {

enum class ValueForm { Bare, Quoted, PaddedWithBlanks };

struct StartCase {
  const char* name;
  const char* targetPath; // relative to the case folder
  ValueForm form;

  friend void PrintTo(const StartCase& row, std::ostream* out) { *out << row.name; }
};

class StartTest : public LauncherTest, public ::testing::WithParamInterface<StartCase> {};

std::string Written(const std::string& path, ValueForm form) {
  switch (form) {
  case ValueForm::Quoted:
    return "\"" + path + "\"";
  case ValueForm::PaddedWithBlanks:
    return "  " + path + " \t";
  case ValueForm::Bare:
    break;
  }
  return path;
}

TEST_P(StartTest, StartsTheTargetAndEndsOnceItsMainWindowShows) {
  const std::string target = case_.InstallTarget(GetParam().targetPath, kMainFormLater).string();
  case_.WriteIniFullPath(Written(target, GetParam().form));
  const Process launcher = StartLauncher();

  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);

  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  EXPECT_EQ(record->commandLine, "\"" + target + "\" /ns");
  EXPECT_EQ(record->currentDirectory, case_.LauncherCurrentDir().string());
  EXPECT_EQ(record->priorityClass, static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
  EXPECT_EQ(record->startupFlags & STARTF_USESHOWWINDOW, 0u) << "a plain start hands on no show command";
  EXPECT_TRUE(PollUntil(kTickBound, [&] {
    return ::GetPriorityClass(launcher.Handle()) == static_cast<DWORD>(IDLE_PRIORITY_CLASS);
  })) << "the launcher did not lower itself once the target had started";

  const std::optional<Process> targetProcess = Process::Open(record->processId);
  ASSERT_TRUE(targetProcess) << "the target ended early";
  ASSERT_TRUE(WaitForVisibleWindowOfClass(targetProcess->Id(), L"TApplication", kStartTimeout));
  EXPECT_TRUE(launcher.IsRunning()) << "the launcher ended before the target's main window showed";

  ASSERT_TRUE(WaitForVisibleWindowOfClass(targetProcess->Id(), L"TMainForm", kStartTimeout));
  ExpectSplashGoesAndLauncherEnds(launcher, *splash);
  EXPECT_TRUE(targetProcess->IsRunning()) << "the target must outlive the launcher";
}

INSTANTIATE_TEST_SUITE_P(
    TargetPaths, StartTest,
    ::testing::Values(StartCase{"BarePath", "target\\target.exe", ValueForm::Bare},
                      StartCase{"PathWithBlanks", "target dir\\my target.exe", ValueForm::Bare},
                      StartCase{"QuotedPathWithBlanks", "target dir\\my target.exe", ValueForm::Quoted},
                      StartCase{"BlanksAroundValue", "target\\target.exe", ValueForm::PaddedWithBlanks}),
    RowName{});

} // namespace
} // namespace e2e
