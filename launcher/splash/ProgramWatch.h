#pragma once

#include "gui/Form.h"
#include "gui/Timer.h"
#include "launcher/start/ProgramStart.h"
#include "launcher/start/TargetFile.h"
#include "launcher/start/TargetStart.h"
#include "launcher/watch/SystemProcesses.h"
#include "launcher/watch/TargetProcesses.h"
#include "platform/win32/Process.h"
#include "windows/WindowHandle.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace launcher::splash {

// The program's watch: follows the start under way (TProgramStart), then every process of the
// program, and tells the form when the splash is to go: a window of the program shows, nothing of it
// runs any more, or the age limit is reached. Its notifications and its timer run through the form's
// message loop.
class TProgramWatch {
public:
  struct TEvents {
    // The program's process is made: true when it is to be watched.
    std::function<bool()> Started;
    // It could not be started: why, as the error box says it; nothing when the user declined the
    // consent prompt.
    std::function<void(std::optional<std::u16string> failure)> NotStarted;
    // The splash is to go.
    std::function<void()> SplashDone;
  };

  TProgramWatch(platform::TForm& form, TEvents events);

  // Once only: follows the start under way, then the program. A start that is done already is taken
  // at once, and the watch looks at once: a window the program shows before the splash does keeps
  // the splash from showing.
  void Follow(std::unique_ptr<start::TProgramStart> start, const start::TTargetPath& target);
  // Every notification posted to the form.
  void Notified(WPARAM code, LPARAM detail);
  // A tick of the form's watch timer: the age limit counted from the launcher's start, then, once the
  // program is watched, a look at every window.
  void Tick(std::uint64_t nowMs, std::uint64_t startMs);

private:
  void Started();
  // Every process of the job counts from here on; without the job (a start through the shell, or a
  // system that nests no jobs) the target, and once it has ended what it started. Then one look at
  // every window, and at each window told of since the start began.
  void Watch(platform::TProcess target);
  void WindowTold(HWND window);
  // The windows told of before the watch began, looked at as if told now.
  void WindowsToldBefore(const std::vector<HWND>& windows);
  // The windows that followed processes made or showed lately: looked at now, and again for a moment.
  void LookAgainForAMoment();
  void BurstTimerTimer();

  platform::TForm& FForm;
  TEvents FEvents;
  // Looks again in quick succession, for a moment, at the windows the program made or showed: one
  // told as made may be shown by the time of a later look (Wine tells no showing of a window made
  // visible).
  platform::TTimer BurstTimer;
  start::TTargetPath FTarget;
  std::int32_t FTargetProcessId = 0;
  // The start's outcome has been taken.
  bool FStartTaken = false;
  // A look is scanning the windows.
  bool FBusy = false;
  // On the monotonic clock, in milliseconds.
  std::uint64_t FBurstEnd = 0;
  // The windows the program made or showed lately, looked at again until the burst ends.
  std::vector<TWindowHandle> FWindowsLookedAt;
  watch::TSystemProcesses FProcesses;
  // Holds the job and its members; declared before what uses them, so that it goes last.
  std::unique_ptr<start::TProgramStart> FStart;
  // Set once the target has started.
  std::unique_ptr<watch::TWatchedProcesses> FWatched;
};

} // namespace launcher::splash
