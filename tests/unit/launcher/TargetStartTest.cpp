// The target's start through its seam: what the launcher asks of the system's process services. The
// consent prompt of a program that needs administrator rights, a priority class named at creation,
// and what the shell puts in the start-up record (its monitor, a shortcut's hotkey) do not show under
// Wine; the requests recorded here show what Windows is asked.
#include "launcher/start/TargetStart.h"
#include "launcher/splash/SplashLifetime.h"
#include "launcher/start/SplashSettings.h"
#include "launcher/watch/SplashWatch.h"
#include "platform/win32/BackgroundTask.h"
#include "platform/win32/Job.h"

#include <gtest/gtest.h>

#include <functional>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

using namespace launcher::watch;
using namespace launcher::start;
using namespace launcher::splash;

namespace {

// Records each request; the direct start and the shell start each fail with their given code, or
// succeed with a real process (this one, opened again).
class TRecordingStarter final : public TProcessStarter {
public:
  DWORD directFailure = 0;
  DWORD shellFailure = 0;
  mutable std::vector<platform::TProcessStart> direct;
  mutable std::vector<platform::TShellStart> shell;

  platform::TProcessStarted Start(const platform::TProcessStart& start) const override {
    direct.push_back(start);
    return Outcome(directFailure);
  }
  platform::TProcessStarted Start(const platform::TShellStart& start) const override {
    shell.push_back(start);
    return Outcome(shellFailure);
  }

private:
  static platform::TProcessStarted Outcome(DWORD code) {
    if (code != 0) {
      return {std::nullopt, code};
    }
    return {platform::TProcess::Open(::GetCurrentProcessId())};
  }
};

const std::u16string kFile = u"C:\\Program Files\\Viewer\\viewer.exe";
// A bare name: the command line names the file found for it instead.
const TTargetPath kTarget{u"viewer.exe", u"viewer.exe", kFile};

platform::TStartupRecord ShownAs(WORD showCommand) {
  platform::TStartupRecord record;
  record.Flags = STARTF_USESHOWWINDOW;
  record.ShowWindow = showCommand;
  return record;
}

const std::u16string kEnvironment(u"PATH=C:\\Windows\0SPLASHLAUNCHER_PID=42\0\0", 38);

TLauncherStart MaximizedBelowNormalWithADocument() {
  return {u"\"C:\\Apps\\launcher.exe\"  \"C:\\Docs\\plan  two.xyz\" /x", ShownAs(SW_SHOWMAXIMIZED),
          BELOW_NORMAL_PRIORITY_CLASS, u"C:\\Work", kEnvironment};
}

HMONITOR PrimaryMonitor() {
  return ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

TEST(TargetStart, NamesTheFileTheArgumentsTheShowCommandTheClassTheEnvironmentAndTheJobToTheSystem) {
  TRecordingStarter starter;
  const std::optional<platform::TJob> job = platform::TJob::Create();
  ASSERT_TRUE(job);
  const TTargetStart started =
      StartTargetProcess(kTarget, MaximizedBelowNormalWithADocument(), starter, &*job);

  ASSERT_TRUE(started.Process);
  EXPECT_EQ(started.Process->Id(), ::GetCurrentProcessId());
  ASSERT_EQ(starter.direct.size(), 1u);
  EXPECT_EQ(starter.direct[0].File, kFile);
  EXPECT_EQ(starter.direct[0].CommandLine,
            u"\"C:\\Program Files\\Viewer\\viewer.exe\" /ns \"C:\\Docs\\plan  two.xyz\" /x");
  EXPECT_EQ(starter.direct[0].Job, &*job);
  EXPECT_EQ(starter.direct[0].Startup, ShownAs(SW_SHOWMAXIMIZED));
  EXPECT_FALSE(starter.direct[0].NewConsole);
  EXPECT_EQ(starter.direct[0].PriorityClass, static_cast<DWORD>(BELOW_NORMAL_PRIORITY_CLASS));
  EXPECT_EQ(starter.direct[0].Environment, kEnvironment);
  EXPECT_TRUE(starter.shell.empty());
}

TEST(TargetStart, APlainStartHandsOnNoShowCommandAndTheNormalClass) {
  TRecordingStarter starter;
  StartTargetProcess(kTarget, {u"launcher.exe", {}, NORMAL_PRIORITY_CLASS, u"C:\\Work", {}}, starter);
  ASSERT_EQ(starter.direct.size(), 1u);
  EXPECT_EQ(starter.direct[0].CommandLine, u"\"C:\\Program Files\\Viewer\\viewer.exe\" /ns");
  EXPECT_EQ(starter.direct[0].Job, nullptr);
  EXPECT_EQ(starter.direct[0].Startup, platform::TStartupRecord{});
  EXPECT_EQ(starter.direct[0].PriorityClass, static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
}

struct RecordCase {
  const char* name;
  platform::TStartupRecord launcher;
  platform::TStartupRecord target;
  bool newConsole;
};

platform::TStartupRecord Record(DWORD flags, std::optional<std::u16string> title = std::nullopt,
                                HANDLE input = nullptr, HANDLE output = nullptr, HANDLE error = nullptr) {
  platform::TStartupRecord record;
  record.Flags = flags;
  record.ShowWindow = SW_SHOWNORMAL;
  record.Title = std::move(title);
  record.StdInput = input;
  record.StdOutput = output;
  record.StdError = error;
  return record;
}

// Monitors and hotkeys are user handles of the shell's, not handles of this process: their values
// alone go on.
const HANDLE kShellMonitor = reinterpret_cast<HANDLE>(0x10003);
const HANDLE kHotKey = reinterpret_cast<HANDLE>(0x0641);
const HANDLE kPipe = reinterpret_cast<HANDLE>(0x4c);

TEST(TargetStart, TheProgramGetsTheLaunchersStartupRecordAsTheShellGaveIt_Recorded) {
  constexpr DWORD kShellData = 0x400;
  platform::TStartupRecord placed = Record(STARTF_USEPOSITION | STARTF_USESIZE | STARTF_USECOUNTCHARS |
                                           STARTF_USEFILLATTRIBUTE | STARTF_FORCEOFFFEEDBACK);
  placed.X = 1930;
  placed.Y = 40;
  placed.XSize = 800;
  placed.YSize = 600;
  placed.XCountChars = 120;
  placed.YCountChars = 40;
  placed.FillAttribute = 0x1f;
  const RecordCase cases[] = {
      {"PinnedShortcut",
       Record(STARTF_USESHOWWINDOW | STARTF_TITLEISLINKNAME, u"C:\\Users\\u\\Desktop\\Viewer.lnk"),
       Record(STARTF_USESHOWWINDOW | STARTF_TITLEISLINKNAME, u"C:\\Users\\u\\Desktop\\Viewer.lnk"), false},
      {"AppIdThatPreventsPinning", Record(STARTF_TITLEISAPPID | STARTF_PREVENTPINNING, u"Acme.Viewer.1"),
       Record(STARTF_TITLEISAPPID | STARTF_PREVENTPINNING, u"Acme.Viewer.1"), false},
      {"TaskbarOnAnotherMonitor",
       Record(STARTF_USESHOWWINDOW | kShellData, std::nullopt, nullptr, kShellMonitor),
       Record(STARTF_USESHOWWINDOW | kShellData, std::nullopt, nullptr, kShellMonitor), false},
      {"ShortcutHotKey", Record(STARTF_USEHOTKEY, std::nullopt, kHotKey),
       Record(STARTF_USEHOTKEY, std::nullopt, kHotKey), false},
      {"PositionSizeAndConsole", placed, placed, false},
      {"Hidden", ShownAs(SW_HIDE), ShownAs(SW_HIDE), false},
      // An installer's pipe stays the launcher's: a console program gets a console of its own.
      {"CapturedOutput",
       Record(STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW, std::nullopt, kPipe, kPipe, kPipe),
       Record(STARTF_USESHOWWINDOW), true},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRecordingStarter starter;
    StartTargetProcess(kTarget, {u"launcher.exe", c.launcher, NORMAL_PRIORITY_CLASS, u"C:\\Work", {}},
                       starter);
    ASSERT_EQ(starter.direct.size(), 1u);
    EXPECT_EQ(starter.direct[0].Startup, c.target);
    EXPECT_EQ(starter.direct[0].NewConsole, c.newConsole);
  }
}

// The splash is centred on the monitor the shell names; anything else in the record is no monitor.
TEST(StartupRecord, TheShellsMonitorIsOneTheSystemKnows_Recorded) {
  const HANDLE primary = PrimaryMonitor();
  ASSERT_NE(primary, nullptr);
  const struct {
    const char* name;
    platform::TStartupRecord record;
    bool named;
  } cases[] = {
      {"Named", Record(0, std::nullopt, nullptr, primary), true},
      {"StandardHandles", Record(STARTF_USESTDHANDLES, std::nullopt, nullptr, primary), false},
      {"APipe", Record(0, std::nullopt, nullptr, kPipe), false},
      {"None", Record(0), false},
      {"Invalid", Record(0, std::nullopt, nullptr, INVALID_HANDLE_VALUE), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<HMONITOR> monitor = platform::ShellMonitor(c.record);
    EXPECT_EQ(monitor.has_value(), c.named);
    if (c.named) {
      EXPECT_EQ(*monitor, primary);
    }
  }
}

struct ElevationCase {
  const char* name;
  DWORD directFailure;
  DWORD shellFailure;
  bool shellAsked;
  bool started;
  bool declined;
  DWORD failure;
};

TEST(TargetStart, AProgramThatNeedsAdministratorRightsAsksForConsentThroughTheShell) {
  const ElevationCase cases[] = {
      {"ConsentGiven", kErrorElevationRequired, 0, true, true, false, 0},
      {"ConsentDeclined", kErrorElevationRequired, ERROR_CANCELLED, true, false, true, ERROR_CANCELLED},
      {"ShellFails", kErrorElevationRequired, ERROR_FILE_NOT_FOUND, true, false, false, ERROR_FILE_NOT_FOUND},
      {"NoProgram", ERROR_BAD_EXE_FORMAT, 0, false, false, false, ERROR_BAD_EXE_FORMAT},
      // Only the consent prompt's refusal is the user's choice; the direct start has no prompt.
      {"CancelledWithoutPrompt", ERROR_CANCELLED, 0, false, false, false, ERROR_CANCELLED},
  };
  for (const ElevationCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRecordingStarter starter;
    starter.directFailure = c.directFailure;
    starter.shellFailure = c.shellFailure;
    const TTargetStart started = StartTargetProcess(kTarget, MaximizedBelowNormalWithADocument(), starter);

    EXPECT_EQ(started.Process.has_value(), c.started);
    EXPECT_EQ(started.Declined, c.declined);
    if (!c.started) {
      EXPECT_EQ(started.Failure, c.failure);
    }
    ASSERT_EQ(starter.shell.size(), c.shellAsked ? 1u : 0u);
    if (c.shellAsked) {
      EXPECT_EQ(starter.shell[0].Verb, u"runas");
      EXPECT_EQ(starter.shell[0].File, kFile);
      EXPECT_EQ(starter.shell[0].Parameters, u"/ns \"C:\\Docs\\plan  two.xyz\" /x");
      EXPECT_EQ(starter.shell[0].Directory, u"C:\\Work");
      EXPECT_EQ(starter.shell[0].ShowCommand, SW_SHOWMAXIMIZED);
      EXPECT_EQ(starter.shell[0].Monitor, std::nullopt);
      EXPECT_EQ(starter.shell[0].HotKey, std::nullopt);
    }
  }
}

// What the shell's start can carry of the record: the show state, the monitor and the hotkey.
TEST(TargetStart, TheConsentPromptsStartCarriesTheMonitorAndTheHotKey_Recorded) {
  TRecordingStarter starter;
  starter.directFailure = kErrorElevationRequired;
  platform::TStartupRecord record =
      Record(STARTF_USESHOWWINDOW | STARTF_USEHOTKEY, std::nullopt, kHotKey, PrimaryMonitor());
  record.ShowWindow = SW_SHOWMINNOACTIVE;
  StartTargetProcess(kTarget, {u"launcher.exe", record, NORMAL_PRIORITY_CLASS, u"C:\\Work", {}}, starter);
  ASSERT_EQ(starter.shell.size(), 1u);
  EXPECT_EQ(starter.shell[0].ShowCommand, SW_SHOWMINNOACTIVE);
  EXPECT_EQ(starter.shell[0].Monitor, std::optional(PrimaryMonitor()));
  EXPECT_EQ(starter.shell[0].HotKey, std::optional<DWORD>(0x0641));
}

// The consent prompt holds the start, here until the test answers it.
class TBlockedStarter final : public TProcessStarter {
public:
  TBlockedStarter() : FAnswered(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~TBlockedStarter() { ::CloseHandle(FAnswered); }
  TBlockedStarter(const TBlockedStarter&) = delete;
  TBlockedStarter& operator=(const TBlockedStarter&) = delete;

  void Answer() const { ::SetEvent(FAnswered); }
  int ShellStarts() const { return FShellStarts; }

  platform::TProcessStarted Start(const platform::TProcessStart&) const override {
    return {std::nullopt, kErrorElevationRequired};
  }
  platform::TProcessStarted Start(const platform::TShellStart&) const override {
    ++FShellStarts;
    ::WaitForSingleObject(FAnswered, INFINITE);
    return {platform::TProcess::Open(::GetCurrentProcessId())};
  }

private:
  HANDLE FAnswered;
  mutable std::atomic<int> FShellStarts = 0;
};

// The age limit acts while the start waits for the user's consent: the splash goes, and the launcher
// ends only once the start is done, with what the user answered carried out.
TEST(TargetStart, TheAgeLimitHidesTheSplashWhileTheConsentPromptWaits_Recorded) {
  TBlockedStarter starter;
  std::optional<platform::TBackgroundTask<TTargetStart>> start;
  int hidden = 0;
  int ended = 0;
  class TActions final : public TSplashLifetimeActions {
  public:
    TActions(std::function<void()> begin, int& hidden, int& ended)
        : FBegin(std::move(begin)), FHidden(hidden), FEnded(ended) {}
    void BeginStart() override { FBegin(); }
    void HideSplash() override { ++FHidden; }
    void End() override { ++FEnded; }

  private:
    std::function<void()> FBegin;
    int& FHidden;
    int& FEnded;
  } actions(
      [&] {
        start.emplace(
            [&] { return StartTargetProcess(kTarget, MaximizedBelowNormalWithADocument(), starter); });
      },
      hidden, ended);
  TSplashLifetime lifetime(actions);
  lifetime.ProgramFound();
  lifetime.StartDue();
  ASSERT_TRUE(start);
  // The ticks of the launcher's first five minutes, on a clock the test moves.
  constexpr std::uint64_t kStartMs = 1'000;
  for (std::uint64_t now = kStartMs; now <= kStartMs + 5 * 60'000; now += kWatchIntervalMs) {
    if (AgeLimitReached(now, kStartMs, kDefaultTimeoutSeconds)) {
      lifetime.Close();
    }
  }
  EXPECT_EQ(hidden, 1) << "the splash stayed past the limit";
  EXPECT_EQ(ended, 0) << "the launcher ended while the start waited";

  starter.Answer();
  const TTargetStart started = start->Take();
  EXPECT_TRUE(started.Process) << "the user's consent was not carried out";
  EXPECT_FALSE(lifetime.StartDone()) << "the program was to be watched after the splash went";
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(starter.ShellStarts(), 1);
}

// The shell's start on the system itself: shell32 loaded on demand, the new process's handle kept.
TEST(TargetStart, TheShellStartKeepsTheNewProcessHandle) {
  std::wstring system(MAX_PATH, L'\0');
  system.resize(::GetSystemDirectoryW(system.data(), static_cast<UINT>(system.size())));
  const std::u16string directory(system.begin(), system.end());
  const platform::TProcessStarted started = platform::TProcess::Start(
      platform::TShellStart{u"runas", directory + u"\\cmd.exe", u"/c exit 7", directory, SW_HIDE, {}, {}});
  const std::optional<platform::TProcess>& process = started.Process;
  ASSERT_TRUE(process) << "failure " << started.Failure;
  ::WaitForSingleObject(process->Handle(), INFINITE);
  DWORD exitCode = 0;
  ASSERT_TRUE(::GetExitCodeProcess(process->Handle(), &exitCode));
  EXPECT_EQ(exitCode, 7u);
  EXPECT_TRUE(process->HasEnded());
}

} // namespace
