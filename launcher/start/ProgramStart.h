// The program's start, under way from its construction, with everything its watch needs in place
// before the program runs.
#pragma once

#include "launcher/start/StartTold.h"
#include "launcher/start/TargetFile.h"
#include "launcher/start/TargetStart.h"
#include "launcher/watch/JobEndWait.h"
#include "launcher/watch/SystemProcesses.h"
#include "launcher/watch/WindowsTold.h"
#include "platform/win32/BackgroundTask.h"
#include "platform/win32/Job.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace launcher::start {

// The program is started in a job of the launcher's own, on a thread of its own at the lowest thread
// priority, so that the window's thread makes and paints the splash meanwhile and goes first. Before
// the program is resumed, the window events are hooked and the job's messages are read: every process
// that joins the job is opened at its message, on a thread that nothing else holds up, since on
// Windows a process that has ended cannot be opened once its last handle is closed and its id may be
// given to another. A go-between that ends at once is so held, and what it started found through it.
// Made on the thread that runs the message loop.
class TProgramStart {
public:
  TProgramStart(const TTargetPath& target, const TLauncherStart& launcher,
                const TProcessStarter& starter = SystemProcessStarter(),
                const watch::TProcessSystem& processes = watch::SystemProcesses());

  // Once only: the action runs once the start is done, on the start's thread, or at once when it is.
  void TellTo(std::function<void()> tell) { FTold.TellTo(std::move(tell)); }
  // The start is done: Take does not wait.
  bool Done() const { return FDone; }
  // Once the start is done: its outcome, or the error it ended with.
  TTargetStart Take() { return FStart->Take(); }
  // The job the program was started in; nothing when the system made none.
  const platform::TJob* Job() const { return FJob ? &*FJob : nullptr; }
  // The job's members as its messages told of them; nothing without a job.
  watch::TSystemJobMembers* JobMembers() { return FMembers ? &*FMembers : nullptr; }
  // Once only: the action runs, from another thread, when the job holds no running process any more,
  // or at once when it held none already.
  void TellWhenJobEmpties(std::function<void()> tell) { FEmptied.TellTo(std::move(tell)); }
  // Once only: the windows other programs made or showed since the start began; each later one goes
  // to the handler, on this thread.
  std::vector<HWND> HandOnWindows(std::function<void(HWND window)> handler) {
    return FWindows.HandOn(std::move(handler));
  }

private:
  // The members are declared in the order of the set-up: each is in place before the next begins,
  // and the start last. They go in the reverse order: the start's thread is joined first.
  watch::TWindowsTold FWindows;
  std::optional<platform::TJob> FJob;
  std::optional<watch::TSystemJobMembers> FMembers;
  TStartTold FEmptied;
  std::optional<watch::TJobEndWait> FJobEnd;
  TStartTold FTold;
  std::atomic<bool> FDone = false;
  std::optional<platform::TBackgroundTask<TTargetStart>> FStart;
};

} // namespace launcher::start
