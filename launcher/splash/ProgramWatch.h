// The program's watch as the splash's window runs it: the start's outcome, then the watch of every
// process of the program, through the window's message loop and timers.
#pragma once

#include "gui/Form.h"
#include "gui/Timer.h"
#include "launcher/start/ProgramStart.h"
#include "launcher/start/TargetFile.h"
#include "launcher/watch/SplashWatch.h"
#include "platform/win32/Process.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace launcher::splash {

// What the program's watch tells the splash.
class TProgramWatchListener {
public:
  // The program's process is made: true when it is to be watched.
  virtual bool ProgramStarted() = 0;
  // It could not be started: why, as the error box says it; nothing when the user declined the
  // consent prompt.
  virtual void ProgramNotStarted(const std::optional<std::u16string>& failure) = 0;
  // The splash is to go.
  virtual void SplashDone() = 0;

protected:
  ~TProgramWatchListener() = default;
};

// Follows the start under way (start::TProgramStart), then every process of the program
// (watch::TSplashWatch), and tells the listener when the splash is to go: a window of the program
// shows, nothing of it runs any more, or the age limit is reached. Its notifications and its timer run
// through the form's message loop.
class TProgramWatch final : private watch::TSplashWatchListener {
public:
  TProgramWatch(gui::TForm& form, TProgramWatchListener& listener);

  // Once only: follows the start under way, then the program. A start that is done already is taken
  // at once, and the watch looks at once: a window the program shows before the splash does keeps
  // the splash from showing. Without windowsEndSplash, only the program's end and the age limit tell.
  void Follow(std::unique_ptr<start::TProgramStart> start, const start::TTargetPath& target,
              bool windowsEndSplash);
  // Every notification posted to the form.
  void Notified(WPARAM code, LPARAM detail);
  // A tick of the form's watch timer: the age limit in seconds counted from the launcher's start,
  // then, once the program is watched, a look at every window.
  void Tick(std::uint64_t nowMs, std::uint64_t startMs, std::uint32_t limitSeconds);

private:
  void Started();
  // Every process of the job counts from here on; without the job (a start through the shell, or a
  // system that nests no jobs) the target, and once it has ended what it started. Then the first look
  // at every window, and at each window told of since the start began.
  void Watch(platform::TProcess target);
  void WindowsTold(std::span<const windows::TWindowHandle> windows);
  void BurstTimerTimer();
  void SplashDone() override;

  gui::TForm& FForm;
  TProgramWatchListener& FListener;
  // Looks again in quick succession, for a moment, at the windows the program made or showed.
  gui::TTimer BurstTimer;
  start::TTargetPath FTarget;
  std::int32_t FTargetProcessId = 0;
  bool FWindowsEndSplash = true;
  // The start's outcome has been taken.
  bool FStartTaken = false;
  // Holds the job and its members; declared before what uses them, so that it goes last.
  std::unique_ptr<start::TProgramStart> FStart;
  // Set once the target has started.
  std::optional<watch::TSplashWatch> FWatch;
};

} // namespace launcher::splash
