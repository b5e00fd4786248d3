// The program is followed as a whole: every process it starts, and what those start in turn, counts
// from its creation on, whatever becomes of its parent, while the program runs and after it has
// ended. The splash stays until a window of one of them shows, and goes then. The program is started
// as the file found for it, and inherits nothing of the launcher's but its environment. The launcher
// is started as the shell starts it, with no console and no standard handles: a batch file's console
// then shows in a window of its own, which is never the program's.
#include "LauncherTest.h"
#include "PngCorpus.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {
namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<const char*, const char*>>;

struct TreeCase {
  const char* name;
  // Scripted programs at root\path, each with its window script.
  Files programs;
  // Other files at root\path with their text; "{root}" stands for the case's folder.
  Files files;
  // FullPath, "{root}" as above.
  const char* fullPath;
  // The program whose window ends the splash, and the window's class.
  const char* shows;
  const wchar_t* windowClass;
  // A console window shows, while the splash stays, before the program's window.
  bool console = false;
  // The splash's picture takes the launcher about a second to decode, so that the form is made well
  // after what the program started first has ended, beyond the half second for which Wine, unlike
  // Windows, still lets an ended process be opened.
  bool slowPicture = false;

  friend void PrintTo(const TreeCase& row, std::ostream* out) { *out << row.name; }
};

class ProgramTreeTest : public LauncherTest, public ::testing::WithParamInterface<TreeCase> {
protected:
  std::string Placed(std::string text) const {
    const std::string root = case_.Root().string();
    for (size_t at = text.find("{root}"); at != std::string::npos;
         at = text.find("{root}", at + root.size())) {
      text.replace(at, 6, root);
    }
    return text;
  }
};

// A console's window of any process: the system's or Wine's.
bool AConsoleShows() {
  for (const wchar_t* className : {L"ConsoleWindowClass", L"WineConsoleClass"}) {
    const HWND console = ::FindWindowW(className, nullptr);
    if (console != nullptr && ::IsWindowVisible(console)) {
      return true;
    }
  }
  return false;
}

// True once the condition holds, with the splash up until then; false when the splash went first.
bool SplashStaysUntil(HWND splash, const std::function<bool()>& condition) {
  bool wentEarly = false;
  const bool held = PollUntil(kStartTimeout, [&] {
    if (condition()) {
      return true;
    }
    wentEarly = !::IsWindowVisible(splash);
    return wentEarly;
  });
  EXPECT_FALSE(wentEarly) << "the splash went before the program's window showed";
  return held && !wentEarly;
}

TEST_P(ProgramTreeTest, TheSplashStaysUntilAWindowOfTheProgramsTreeShowsAndGoesThen) {
  const TreeCase& row = GetParam();
  for (const auto& [path, script] : row.programs) {
    case_.InstallProgram(path, script);
  }
  for (const auto& [path, text] : row.files) {
    fs::create_directories((case_.Root() / path).parent_path());
    WriteFile(case_.Root() / path, Placed(text));
  }
  case_.WriteIniFullPath(Placed(row.fullPath));
  if (row.slowPicture) {
    case_.WriteSplash(testfiles::SlowToDecodePng(kSlowPictureSide));
  }
  StartOptions fromShell;
  fromShell.fromShell = true;
  const Process launcher = StartLauncher(fromShell);
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);

  if (row.console) {
    ASSERT_TRUE(SplashStaysUntil(*splash, AConsoleShows)) << "no console showed";
  }
  const std::optional<TargetRecord> shower = case_.WaitForRecordOf(row.shows, kStartTimeout);
  ASSERT_TRUE(shower) << row.shows << " was not started";
  // Ended with the case even where it left the test's group of processes.
  const std::optional<Process> program = Process::Open(shower->processId);
  ASSERT_TRUE(SplashStaysUntil(*splash, [&] {
    return WaitForVisibleWindowOfClass(shower->processId, row.windowClass, std::chrono::milliseconds(0))
        .has_value();
  }));
  ExpectSplashGoesAndLauncherEnds(launcher, *splash);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ProgramTreeTest,
    ::testing::Values(
        // A bootstrapper hands over through a go-between that ends before it does.
        TreeCase{"AGoBetweenThatEndsFirst",
                 {{"target\\target.exe", "0 start ..\\mid\\mid.exe\n300 exit\n"},
                  {"mid\\mid.exe", "0 start ..\\child\\child.exe\n0 exit\n"},
                  {"child\\child.exe", "2500 TMainForm - shown\n"}},
                 {},
                 "{root}\\target\\target.exe",
                 "child\\child.exe",
                 L"TMainForm"},
        TreeCase{"ABatchFileThatRunsTheProgramAndWaits",
                 {{"child\\child.exe", "1500 TMainForm - shown\n"}},
                 {{"batch\\run.bat", "@start \"\" /wait \"{root}\\child\\child.exe\"\r\n"}},
                 "{root}\\batch\\run.bat",
                 "child\\child.exe",
                 L"TMainForm",
                 true},
        // The console shows at once and prints for a second before the program is started.
        TreeCase{"ABatchFileWhoseConsoleShowsLongBeforeTheProgramsWindow",
                 {{"child\\child.exe", "1500 TMainForm - shown\n"}},
                 {{"batch\\run.bat", "@echo Starting the program\r\n@ping -n 2 127.0.0.1\r\n"
                                     "@start \"\" \"{root}\\child\\child.exe\"\r\n"}},
                 "{root}\\batch\\run.bat",
                 "child\\child.exe",
                 L"TMainForm",
                 true},
        // The real program leaves the job the launcher put the bootstrapper in, which then ends.
        TreeCase{"ABootstrapperThatStartsTheProgramBrokenAwayAndEnds",
                 {{"target\\target.exe", "0 start-breakaway ..\\child\\child.exe\n100 exit\n"},
                  {"child\\child.exe", "1500 TMainForm - shown\n"}},
                 {},
                 "{root}\\target\\target.exe",
                 "child\\child.exe",
                 L"TMainForm"},
        // Everything before the program's window ends at once, long before the splash is made: the
        // go-between is known only by the job's message that it joined.
        TreeCase{"AGoBetweenThatEndsAtOnceWhileTheSplashIsMadeAndItsBreakaway",
                 {{"target\\target.exe", "0 start ..\\mid\\mid.exe\n0 exit\n"},
                  {"mid\\mid.exe", "0 start-breakaway ..\\child\\child.exe\n0 exit\n"},
                  {"child\\child.exe", "3000 TMainForm - shown\n"}},
                 {},
                 "{root}\\target\\target.exe",
                 "child\\child.exe",
                 L"TMainForm",
                 false,
                 true},
        // The process started broken away ends by itself after the case, should the system let it leave
        // the test's group as well.
        TreeCase{"ABreakawayOfAGoBetweenThatEndsFirst",
                 {{"target\\target.exe", "0 start ..\\mid\\mid.exe\n300 exit\n"},
                  {"mid\\mid.exe", "0 start-breakaway ..\\child\\child.exe\n0 exit\n"},
                  {"child\\child.exe", "0 start ..\\grandchild\\grandchild.exe\n5000 exit\n"},
                  {"grandchild\\grandchild.exe", "2000 TMainForm - shown\n"}},
                 {},
                 "{root}\\target\\target.exe",
                 "grandchild\\grandchild.exe",
                 L"TMainForm"},
        TreeCase{"AHelpersDialogWhileTheProgramRuns",
                 {{"target\\target.exe", "0 TApplication - shown\n0 start ..\\helper\\helper.exe\n"},
                  {"helper\\helper.exe", "1500 TDialog - shown\n"}},
                 {},
                 "{root}\\target\\target.exe",
                 "helper\\helper.exe",
                 L"TDialog"}),
    RowName{});

// A bare name is found beside the launcher, and that file is what the command interpreter is told to
// run: another batch file of the name in the current folder never runs.
TEST_F(LauncherTest, ABareBatchFileNameRunsTheOneBesideTheLauncher) {
  case_.InstallProgram("beside\\program.exe", kMainFormLater);
  case_.InstallProgram("planted\\program.exe", kMainFormLater);
  WriteFile(case_.AppDir() / "run.bat",
            "@start \"\" \"" + (case_.Root() / "beside\\program.exe").string() + "\"\r\n");
  WriteFile(case_.LauncherCurrentDir() / "run.bat",
            "@start \"\" \"" + (case_.Root() / "planted\\program.exe").string() + "\"\r\n");
  case_.WriteIniFullPath("run.bat");
  StartOptions fromShell;
  fromShell.fromShell = true;
  const Process launcher = StartLauncher(fromShell);

  ASSERT_TRUE(case_.WaitForRecordOf("beside\\program.exe", kStartTimeout))
      << "the batch file beside the launcher did not run";
  ExpectEndsWithin(launcher, kStartTimeout);
  EXPECT_FALSE(case_.WaitForRecordOf("planted\\program.exe", kFewTicks))
      << "the batch file in the current folder ran";
}

// A batch file that shows nothing but its console keeps the splash until it ends.
TEST_F(LauncherTest, ABatchFileThatShowsOnlyItsConsoleKeepsTheSplashUntilItEnds) {
  WriteFile(case_.Root() / "wait.bat", "@echo Waiting\r\n@ping -n 4 127.0.0.1\r\n");
  case_.WriteIniFullPath((case_.Root() / "wait.bat").string());
  StartOptions fromShell;
  fromShell.fromShell = true;
  const Process launcher = StartLauncher(fromShell);
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  ASSERT_TRUE(SplashStaysUntil(*splash, AConsoleShows)) << "no console showed";
  ::Sleep(1500);
  EXPECT_TRUE(::IsWindowVisible(*splash)) << "the splash went while only the console showed";
  ExpectEndsWithin(launcher, kStartTimeout);
}

} // namespace
} // namespace e2e
