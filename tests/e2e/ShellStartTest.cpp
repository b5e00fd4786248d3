// The program is started as the shell started the launcher: it gets the launcher's start-up record
// (a shortcut's name, a hidden start), a console of its own where the launcher's output is captured,
// and is started once whatever closes the splash first.
#include "LauncherTest.h"

#include <utility>

namespace e2e {
namespace {

namespace fs = std::filesystem;

struct RecordCase {
  const char* name;
  const wchar_t* title;
  DWORD flags;

  friend void PrintTo(const RecordCase& row, std::ostream* out) { *out << row.name; }
};

class StartupRecordTest : public LauncherTest, public ::testing::WithParamInterface<RecordCase> {};

// A pinned taskbar button or a Start-menu shortcut names itself in the record: the program's windows
// are tied to the same shortcut.
TEST_P(StartupRecordTest, TheShortcutsNameReachesTheProgram) {
  case_.WriteIniFullPath(case_.InstallTarget("target\\target.exe", kMainFormLater).string());
  // As the shell starts a pinned shortcut: no console, no standard handles, the shortcut named.
  StartOptions options;
  options.fromShell = true;
  options.title = GetParam().title;
  options.startupFlags = GetParam().flags;
  const Process launcher = StartLauncher(options);
  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  EXPECT_EQ(record->startupFlags & GetParam().flags, GetParam().flags);
  EXPECT_EQ(record->title, Utf8(GetParam().title));
  ExpectEndsWithin(launcher, kStartTimeout);
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, StartupRecordTest,
                         ::testing::Values(RecordCase{"LinkName",
                                                      L"C:\\Users\\Public\\Desktop\\Acme Viewer.lnk",
                                                      STARTF_TITLEISLINKNAME},
                                           RecordCase{"AppIdThatPreventsPinning", L"Acme.Viewer.2",
                                                      STARTF_TITLEISAPPID | STARTF_PREVENTPINNING}),
                         RowName{});

// The system fills in a title of its own (the program's path) where the starter named none: that is no
// title of the user's to hand on.
TEST_F(LauncherTest, AStartWithoutATitleHandsOnNone) {
  case_.WriteIniFullPath(case_.InstallTarget("target\\target.exe", kMainFormLater).string());
  StartOptions options;
  options.fromShell = true;
  const Process launcher = StartLauncher(options);
  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  EXPECT_EQ(record->startupFlags & (STARTF_TITLEISLINKNAME | STARTF_TITLEISAPPID), 0u);
  EXPECT_NE(record->title, case_.LauncherPath().string());
  ExpectEndsWithin(launcher, kStartTimeout);
}

// A script's hidden window style or a scheduled task: the program is hidden, as it would be started
// directly, and no splash stands over nothing; the launcher still ends with the program's tree.
TEST_F(LauncherTest, AHiddenStartShowsNoSplashAndHidesTheProgram) {
  case_.WriteIniFullPath(
      case_.InstallTarget("target\\target.exe", "0 TApplication - shown\n500 TMainForm - shown\n2000 exit\n")
          .string());
  StartOptions options;
  options.fromShell = true;
  options.showCommand = SW_HIDE;
  const Process launcher = StartLauncher(options);
  EXPECT_TRUE(EndsShowingNoWindow(launcher)) << "a splash showed for a hidden start";
  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  EXPECT_NE(record->startupFlags & STARTF_USESHOWWINDOW, 0u);
  EXPECT_EQ(record->showWindow, SW_HIDE);
  ExpectEndsWithin(launcher, kExitBound);
}

// No one may be at the screen to answer a box about a picture that is never shown: none is read.
TEST_F(LauncherTest, AHiddenStartReadsNoPictureAndShowsNoBoxForABrokenOne) {
  case_.WriteIniFullPath(
      case_.InstallTarget("target\\target.exe", "0 TApplication - shown\n1000 exit\n").string());
  case_.WriteSplash("This is not a picture.");
  StartOptions options;
  options.fromShell = true;
  options.showCommand = SW_HIDE;
  const Process launcher = StartLauncher(options);
  EXPECT_TRUE(EndsShowingNoWindow(launcher)) << "a window showed for a hidden start";
  EXPECT_TRUE(case_.TargetStarted());
  ExpectEndsWithin(launcher, kExitBound);
}

struct CapturedCase {
  const char* name;
  ProgramKind kind;

  friend void PrintTo(const CapturedCase& row, std::ostream* out) { *out << row.name; }
};

class CapturedOutputTest : public LauncherTest, public ::testing::WithParamInterface<CapturedCase> {};

// An installer that starts the launcher with its output captured reads to the end once the launcher
// has ended, while the program runs on: the program holds none of the launcher's handles, and a
// console program gets a console of its own that it can write to instead of the installer's pipe.
TEST_P(CapturedOutputTest, ACapturedOutputEndsWithTheLauncherNotWithTheProgram) {
  case_.WriteIniFullPath(
      case_.InstallTarget("target\\program.exe", "1000 TMainForm - shown\n", GetParam().kind).string());
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
  ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, &inheritable, 0));
  const UniqueHandle reading(readEnd);
  std::optional<Process> launcher;
  {
    const UniqueHandle writing(writeEnd);
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    StartOptions options;
    options.output = writeEnd;
    launcher = StartLauncher(options);
  }
  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  if (GetParam().kind == ProgramKind::Console) {
    EXPECT_TRUE(record->wroteOutput) << "the console program cannot write to its output";
  }
  const std::optional<Process> program = Process::Open(record->processId);
  ASSERT_TRUE(program);
  ExpectEndsWithin(*launcher, kStartTimeout);

  DWORD captured = 0;
  const bool ended = PollUntil(kExitBound, [&] {
    DWORD available = 0;
    if (::PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr)) {
      captured = available;
      return false;
    }
    return ::GetLastError() == ERROR_BROKEN_PIPE;
  });
  EXPECT_TRUE(ended) << "the output stays open after the launcher ended";
  EXPECT_EQ(captured, 0u) << "the program wrote to the installer's pipe, not to its own console";
  EXPECT_TRUE(program->IsRunning()) << "the program must outlive the launcher";
}

INSTANTIATE_TEST_SUITE_P(Programs, CapturedOutputTest,
                         ::testing::Values(CapturedCase{"WithWindows", ProgramKind::Windowed},
                                           CapturedCase{"Console", ProgramKind::Console}),
                         RowName{});

struct EarlyCloseCase {
  const char* name;
  UINT message;
  WPARAM detail;
  // The settings file there from the launcher's start, so that the program's start begins at its
  // entry, before its window is made; or written a moment after the launcher looked for it.
  bool settingsAtEntry;
  int starts;

  friend void PrintTo(const EarlyCloseCase& row, std::ostream* out) { *out << row.name; }
};

class EarlyCloseTest : public LauncherTest, public ::testing::WithParamInterface<EarlyCloseCase> {};

// Closed the moment it exists: a close hides the splash and never cancels the program, which is
// started once, and the launcher ends without waiting for its window. The end of the user's session
// starts nothing that was not under way: a start begun at the entry was, one due once the splash is
// drawn was not.
TEST_P(EarlyCloseTest, TheProgramIsStartedOnceUnlessTheSessionEndsBeforeItsStart) {
  const fs::path target = case_.InstallTarget("target\\target.exe", kNeverQualifies);
  if (GetParam().settingsAtEntry) {
    case_.WriteIniFullPath(target.string());
  }
  // Settings that come a moment after the launcher looked for them find its window made, and the
  // message waits in its queue before anything is drawn.
  const Process launcher = StartLauncher();
  std::optional<HWND> window;
  ASSERT_TRUE(PollUntil(kStartTimeout, [&] {
    for (const HWND candidate : TopLevelWindowsOf(launcher.Id())) {
      if (ClassNameOf(candidate) == L"TSplashForm") {
        window = candidate;
      }
    }
    return window.has_value();
  })) << "the launcher made no window";
  ::PostMessageW(*window, GetParam().message, GetParam().detail, 0);
  if (!GetParam().settingsAtEntry) {
    case_.WriteIniFullPath(target.string());
  }

  // The settings file was written after the launcher's start, so its folder is not compared here.
  EXPECT_EQ(launcher.WaitForExit(kStartTimeout), std::optional<DWORD>(0));
  if (GetParam().starts > 0) {
    ASSERT_TRUE(case_.WaitForTargetRecord(kStartTimeout)) << "the program was not started after the close";
  } else {
    EXPECT_FALSE(case_.WaitForTargetRecord(kFewTicks)) << "the program was started as the session ended";
  }
  EXPECT_EQ(case_.TargetStarts(), GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, EarlyCloseTest,
    ::testing::Values(EarlyCloseCase{"CloseMessage", WM_CLOSE, 0, false, 1},
                      EarlyCloseCase{"SessionEnds", WM_ENDSESSION, TRUE, false, 0},
                      EarlyCloseCase{"CloseMessageAfterAStartAtTheEntry", WM_CLOSE, 0, true, 1},
                      EarlyCloseCase{"SessionEndsAfterAStartAtTheEntry", WM_ENDSESSION, TRUE, true, 1}),
    RowName{});

} // namespace
} // namespace e2e
