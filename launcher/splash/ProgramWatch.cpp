// The program's watch on the splash's window thread: the start followed, then the window events and
// the ticks handed to the watch.
#include "launcher/splash/ProgramWatch.h"

#include "gui/Application.h"
#include "launcher/trace/StartupTrace.h"
#include "launcher/watch/SplashWatch.h"
#include "launcher/watch/WatchScheduling.h"
#include "platform/Clock.h"
#include "platform/ShownMessage.h"
#include "platform/win32/SystemMessage.h"

#include <algorithm>
#include <utility>

namespace launcher::splash {

namespace {

enum TNotification : WPARAM {
  // Another program made or showed the window given as detail.
  nWindowEvent = 1,
  // Time to look at every window: the job has emptied.
  nCheck = 2,
  // The target's start is done.
  nStarted = 3,
};

} // namespace

TProgramWatch::TProgramWatch(gui::TForm& form, TProgramWatchListener& listener)
    : FForm(form), FListener(listener), BurstTimer(form) {
  BurstTimer.SetEnabled(false);
  BurstTimer.SetInterval(watch::TSplashWatch::kBurstIntervalMs);
  BurstTimer.SetOnTimer([this] { BurstTimerTimer(); });
}

void TProgramWatch::Follow(std::unique_ptr<start::TProgramStart> start, const start::TTargetPath& target,
                           bool windowsEndSplash) {
  FTarget = target;
  FWindowsEndSplash = windowsEndSplash;
  FStart = std::move(start);
  FStart->TellTo([this] { FForm.PostNotification(nStarted); });
  if (FStart->Done()) {
    Started();
  }
}

void TProgramWatch::Started() {
  if (std::exchange(FStartTaken, true)) {
    return;
  }
  std::optional<start::TTargetStart> started;
  if (const std::optional<std::u16string> error =
          gui::Application().ErrorOf([&] { started = FStart->Take(); })) {
    FListener.ProgramNotStarted(error);
    return;
  }
  if (!started->Process) {
    FListener.ProgramNotStarted(
        started->Declined ? std::nullopt
                          : std::optional(platform::ShownText(
                                {platform::TMessageId::CannotStartProgram,
                                 {{u"program", *FTarget.File},
                                  {u"reason", platform::SystemMessage(started->Failure, *FTarget.File)}}})));
    return;
  }
  if (FListener.ProgramStarted()) {
    Watch(std::move(*started->Process));
  }
}

void TProgramWatch::Watch(platform::TProcess target) {
  FTargetProcessId = static_cast<std::int32_t>(target.Id());
  const platform::TJob* job = FStart->Job();
  std::unique_ptr<watch::TWatchedProcesses> processes;
  if (job != nullptr && job->Holds(target.Handle())) {
    processes = std::make_unique<watch::TJobProcesses>(*FStart->JobMembers(), watch::SystemProcesses(),
                                                       watch::FollowedProcess(std::move(target)));
    FStart->TellWhenJobEmpties([this] { FForm.PostNotification(nCheck); });
  } else {
    processes = std::make_unique<watch::TTargetProcesses>(watch::FollowedProcess(std::move(target)),
                                                          watch::SystemProcesses());
  }
  FWatch.emplace(std::move(processes), static_cast<watch::TSplashWatchListener&>(*this), FWindowsEndSplash);
  // From here on the launcher only waits; the target's class was named at its creation.
  watch::SystemWatchScheduling().LowerLauncherToIdle();
  watch::SystemWatchScheduling().RaiseCallingThreadToTimeCritical();
  // What the program did before: the windows it shows now, and those told of that may show soon.
  FWatch->LookAtWindowsShown();
  std::vector<windows::TWindowHandle> toldBefore;
  for (const HWND window : FStart->HandOnWindows(
           [this](HWND window) { FForm.PostNotification(nWindowEvent, reinterpret_cast<LPARAM>(window)); })) {
    toldBefore.push_back(reinterpret_cast<windows::TWindowHandle>(window));
  }
  WindowsTold(toldBefore);
}

void TProgramWatch::Notified(WPARAM code, LPARAM detail) {
  if (code == nStarted) {
    Started();
  } else if (FWatch && code == nWindowEvent) {
    const auto window = static_cast<windows::TWindowHandle>(detail);
    WindowsTold({&window, 1});
  } else if (FWatch && code == nCheck) {
    FWatch->Check();
  }
}

void TProgramWatch::WindowsTold(std::span<const windows::TWindowHandle> windows) {
  BurstTimer.SetEnabled(FWatch->WindowsTold(windows, platform::MonotonicMilliseconds()));
}

void TProgramWatch::Tick(std::uint64_t nowMs, std::uint64_t startMs, std::uint32_t limitSeconds) {
  if (!FWatch) {
    if (watch::AgeLimitReached(nowMs, startMs, limitSeconds)) {
      FListener.SplashDone();
    }
    return;
  }
  FWatch->Tick(nowMs, startMs, limitSeconds);
  trace::StartupMark(trace::ssFirstTick);
}

void TProgramWatch::BurstTimerTimer() {
  BurstTimer.SetEnabled(FWatch->LookAgain(platform::MonotonicMilliseconds()));
}

void TProgramWatch::SplashDone() {
  FListener.SplashDone();
}

} // namespace launcher::splash
