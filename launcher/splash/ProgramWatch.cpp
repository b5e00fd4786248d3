#include "launcher/splash/ProgramWatch.h"

#include "gui/Application.h"
#include "launcher/start/MessageText.h"
#include "launcher/trace/StartupTrace.h"
#include "launcher/watch/SplashWatch.h"
#include "launcher/watch/WatchScheduling.h"
#include "platform/Clock.h"
#include "platform/win32/SystemMessage.h"

#include <algorithm>
#include <utility>

namespace launcher::splash {

namespace {

// The quick looks at the windows the program made or showed, and how many are kept for them.
constexpr unsigned kBurstIntervalMs = 10;
constexpr std::uint64_t kBurstMs = 250;
constexpr std::size_t kMostWindowsLookedAt = 64;

enum TNotification : WPARAM {
  // Another program made or showed the window given as detail.
  nWindowEvent = 1,
  // Time to look at every window: the job has emptied.
  nCheck = 2,
  // The target's start is done.
  nStarted = 3,
};

} // namespace

TProgramWatch::TProgramWatch(platform::TForm& form, TEvents events)
    : FForm(form), FEvents(std::move(events)), BurstTimer(form) {
  BurstTimer.SetEnabled(false);
  BurstTimer.SetInterval(kBurstIntervalMs);
  BurstTimer.SetOnTimer([this] { BurstTimerTimer(); });
}

void TProgramWatch::Follow(std::unique_ptr<start::TProgramStart> start, const start::TTargetPath& target) {
  FTarget = target;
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
          platform::Application().ErrorOf([&] { started = FStart->Take(); })) {
    FEvents.NotStarted(error);
    return;
  }
  if (!started->Process) {
    FEvents.NotStarted(started->Declined
                           ? std::nullopt
                           : std::optional(u"Cannot start the program " + start::Quoted(*FTarget.File) +
                                           u": " + platform::SystemMessage(started->Failure, *FTarget.File)));
    return;
  }
  if (FEvents.Started()) {
    Watch(std::move(*started->Process));
  }
}

void TProgramWatch::Watch(platform::TProcess target) {
  FTargetProcessId = static_cast<std::int32_t>(target.Id());
  const platform::TJob* job = FStart->Job();
  if (job != nullptr && job->Holds(target.Handle())) {
    FWatched = std::make_unique<watch::TJobProcesses>(*FStart->JobMembers(), FProcesses,
                                                      watch::FollowedProcess(std::move(target)));
    FStart->TellWhenJobEmpties([this] { FForm.PostNotification(nCheck); });
  } else {
    FWatched =
        std::make_unique<watch::TTargetProcesses>(watch::FollowedProcess(std::move(target)), FProcesses);
  }
  // From here on the launcher only waits; the target's class was named at its creation.
  watch::SystemWatchScheduling().LowerLauncherToIdle();
  watch::SystemWatchScheduling().RaiseCallingThreadToTimeCritical();
  // What the program did before: the windows it shows now, and those told of that may show soon.
  watch::WatchWindowsShown(*FWatched, FBusy, FEvents.SplashDone);
  WindowsToldBefore(FStart->HandOnWindows(
      [this](HWND window) { FForm.PostNotification(nWindowEvent, reinterpret_cast<LPARAM>(window)); }));
}

void TProgramWatch::Notified(WPARAM code, LPARAM detail) {
  if (code == nStarted) {
    Started();
  } else if (FWatched && code == nWindowEvent) {
    WindowTold(reinterpret_cast<HWND>(detail));
  } else if (FWatched && code == nCheck) {
    watch::WatchCheck(*FWatched, FBusy, FEvents.SplashDone);
  }
}

void TProgramWatch::WindowTold(HWND window) {
  DWORD processId = 0;
  ::GetWindowThreadProcessId(window, &processId);
  if (!FWatched->Recognises(processId)) {
    return;
  }
  watch::RememberWindow(FWindowsLookedAt, reinterpret_cast<TWindowHandle>(window), kMostWindowsLookedAt);
  LookAgainForAMoment();
}

void TProgramWatch::WindowsToldBefore(const std::vector<HWND>& windows) {
  // Most are other programs' windows: each of their processes costs one question to the job.
  std::vector<DWORD> strangers;
  for (const HWND window : windows) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (std::ranges::find(strangers, processId) != strangers.end()) {
      continue;
    }
    if (!FWatched->Recognises(processId)) {
      strangers.push_back(processId);
      continue;
    }
    watch::RememberWindow(FWindowsLookedAt, reinterpret_cast<TWindowHandle>(window), kMostWindowsLookedAt);
  }
  if (!FWindowsLookedAt.empty()) {
    LookAgainForAMoment();
  }
}

void TProgramWatch::LookAgainForAMoment() {
  // Only the windows told of, not all of them, and again for a moment.
  watch::WatchWindows(FWindowsLookedAt, *FWatched, FEvents.SplashDone);
  FBurstEnd = platform::MonotonicMilliseconds() + kBurstMs;
  BurstTimer.SetEnabled(!FWindowsLookedAt.empty());
}

void TProgramWatch::Tick(std::uint64_t nowMs, std::uint64_t startMs) {
  if (!FWatched) {
    if (watch::AgeLimitReached(nowMs, startMs)) {
      FEvents.SplashDone();
    }
    return;
  }
  watch::WatchTick(nowMs, startMs, *FWatched, FBusy, FEvents.SplashDone);
  trace::StartupMark(trace::ssFirstTick);
}

void TProgramWatch::BurstTimerTimer() {
  watch::WatchWindows(FWindowsLookedAt, *FWatched, FEvents.SplashDone);
  if (FWindowsLookedAt.empty() || platform::MonotonicMilliseconds() >= FBurstEnd) {
    BurstTimer.SetEnabled(false);
    FWindowsLookedAt.clear();
  }
}

} // namespace launcher::splash
