// The program's start has its watch in place before the program runs: a process that joins the job
// and ends at once is held from its joining, and the windows made meanwhile are told of, however late
// the watch asks. Processes are opened as Windows opens them: never once they have ended, whereas Wine
// still opens an ended process for about half a second after its last handle is closed.
#include "launcher/start/ProgramStart.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace launcher::start;
using namespace launcher::watch;

namespace {

std::u16string SystemFile(const char16_t* name) {
  std::wstring system(MAX_PATH, L'\0');
  system.resize(::GetSystemDirectoryW(system.data(), static_cast<UINT>(system.size())));
  return std::u16string(system.begin(), system.end()) + u"\\" + name;
}

// Takes the messages of this thread, the window events among them, for a while or until the condition
// holds.
template <typename Condition> bool PumpUntil(std::chrono::milliseconds timeout, Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::DispatchMessageW(&message);
    }
    if (condition()) {
      return true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// As Windows opens a process: never once it has ended.
class TProcessesOpenedAsOnWindows final : public TProcessSystem {
public:
  std::vector<TProcessEntry> Snapshot() const override { return SystemProcesses().Snapshot(); }
  std::unique_ptr<TFollowedProcess> Open(std::uint32_t processId) const override {
    std::unique_ptr<TFollowedProcess> process = SystemProcesses().Open(processId);
    return process && !process->HasEnded() ? std::move(process) : nullptr;
  }
};

// A bootstrapper's start: a go-between in the job that ends at once, whose handle is then closed,
// and the program, which runs hidden until the test ends it.
class TGoBetweenFirst final : public TProcessStarter {
public:
  platform::TProcessStarted Start(const platform::TProcessStart& start) const override {
    platform::TProcessStart goBetween = start;
    goBetween.File = SystemFile(u"cmd.exe");
    goBetween.CommandLine = u"cmd.exe /c exit 0";
    {
      platform::TProcessStarted started = platform::TProcess::Start(goBetween);
      if (!started.Process) {
        return started;
      }
      GoBetweenId = started.Process->Id();
      ::WaitForSingleObject(started.Process->Handle(), INFINITE);
    }
    platform::TProcessStart program = start;
    program.File = SystemFile(u"notepad.exe");
    program.CommandLine = u"notepad.exe";
    return platform::TProcess::Start(program);
  }
  platform::TProcessStarted Start(const platform::TShellStart&) const override {
    ADD_FAILURE() << "started through the shell";
    return {};
  }

  mutable std::atomic<std::uint32_t> GoBetweenId = 0;
};

TLauncherStart HiddenStart() {
  TLauncherStart launcher;
  launcher.CommandLine = u"splashlauncher.exe";
  launcher.Startup.Flags = STARTF_USESHOWWINDOW;
  launcher.Startup.ShowWindow = SW_HIDE;
  return launcher;
}

TEST(ProgramStart,
     AGoBetweenThatEndsAtOnceAndTheProgramsWindowsAreFollowedThoughTheWatchAsksLate_OpenedAsOnWindows) {
  const TGoBetweenFirst starter;
  const TProcessesOpenedAsOnWindows processes;
  const std::u16string file = SystemFile(u"notepad.exe");
  TProgramStart start(TTargetPath{file, file, file}, HiddenStart(), starter, processes);
  ASSERT_TRUE(PumpUntil(std::chrono::seconds(20), [&] { return start.Done(); }));
  TTargetStart outcome = start.Take();
  ASSERT_TRUE(outcome.Process) << "failure " << outcome.Failure;
  const DWORD programId = outcome.Process->Id();
  // The splash's making, beyond any grace of the system's: the window events wait meanwhile.
  PumpUntil(std::chrono::seconds(1), [] { return false; });

  ASSERT_NE(start.JobMembers(), nullptr) << "no job";
  const std::vector<std::unique_ptr<TFollowedProcess>> joined = start.JobMembers()->TakeJoined();
  const auto goBetween = std::ranges::find_if(
      joined, [&](const auto& member) { return member->Id() == starter.GoBetweenId.load(); });
  ASSERT_NE(goBetween, joined.end()) << "the go-between was not held from its joining";
  EXPECT_TRUE((*goBetween)->HasEnded());

  std::vector<HWND> told = start.HandOnWindows([&](HWND window) { told.push_back(window); });
  const bool programsWindowTold = PumpUntil(std::chrono::seconds(20), [&] {
    return std::ranges::any_of(told, [&](HWND window) {
      DWORD processId = 0;
      ::GetWindowThreadProcessId(window, &processId);
      return processId == programId;
    });
  });
  EXPECT_TRUE(programsWindowTold) << "no window of the program was told of";

  // The job empties before anyone asks: the ask is told at once. Wine may have started a console host
  // for the go-between in the job too.
  for (const std::uint32_t id : start.Job()->ProcessIds()) {
    const HANDLE member = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
    ASSERT_NE(member, nullptr);
    ::TerminateProcess(member, 0);
    ::WaitForSingleObject(member, INFINITE);
    ::CloseHandle(member);
  }
  std::atomic<bool> emptied = false;
  ASSERT_TRUE(PumpUntil(std::chrono::seconds(20), [&] { return start.Job()->ProcessIds().empty(); }));
  start.TellWhenJobEmpties([&] { emptied = true; });
  EXPECT_TRUE(PumpUntil(std::chrono::seconds(20), [&] { return emptied.load(); }));
}

} // namespace
