// The watch that decides when the splash goes, TSplashWatch, and the rules it applies.
#pragma once

#include "launcher/watch/TargetProcesses.h"
#include "windows/EnumWinUnit.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace launcher::watch {

// The watch that decides when the splash goes: its rules, then the class that holds its state and
// runs its looks, apart from the form and from the system, so that it runs against any clock and any
// window system.

inline constexpr unsigned kWatchIntervalMs = 500;

// Past the age limit: the given number of seconds or more from the start to now, both read from a
// clock that only moves forward (see platform::MonotonicMilliseconds), so that no change of the date
// or the time of day moves the limit. The default limit of 300 s is reached once more than four whole
// minutes have passed, in the fifth.
bool AgeLimitReached(std::uint64_t nowMs, std::uint64_t startMs, std::uint32_t limitSeconds);

// "TApplication", ignoring the case of the ASCII letters only.
bool IsApplicationWindowClass(std::string_view className);

// The window of a console: the console host's, the pseudo-console's, or Wine's. A batch file or a
// console program shows one before anything of its own, so it never counts as the program's window.
// The case of the ASCII letters is ignored, as the system does for class names.
bool IsConsoleWindowClass(std::string_view className);

// A visible window of one of the watched processes that is neither an application window nor a
// console's. The properties are read in this order and only as far as needed, so most windows are
// asked for their process alone.
bool IsTargetWindow(windows::TWinInfo& info, const TWatchedProcesses& watched);

// Adds a window told of to those looked at again during the burst, once, keeping the most recent ones
// when there are more than that many: the window just told of is always among them.
void RememberWindow(std::vector<windows::TWindowHandle>& windows, windows::TWindowHandle window,
                    std::size_t most);

// What the watch tells: the splash is to go. Told once for each reason found (a window that counts,
// nothing left running, the age limit); the splash's lifetime makes the first one count. It may throw:
// the look that told ends, its snapshot freed and its busy flag reset.
class TSplashWatchListener {
public:
  virtual void SplashDone() = 0;

protected:
  ~TSplashWatchListener() = default;
};

// The watch of one program: the processes it follows, the window rule, and the state of its looks.
// Every look runs on the thread of the form's message loop; a look that would begin while another
// scans the windows (a nested dispatch) does nothing but its age test, so that no two snapshots are
// ever taken at once.
class TSplashWatch {
public:
  // The quick looks at the windows the program made or showed, and how many are kept for them.
  static constexpr unsigned kBurstIntervalMs = 10;
  static constexpr std::uint64_t kBurstMs = 250;
  static constexpr std::size_t kMostWindowsLookedAt = 64;

  // Where windows do not end the splash (the program says when it is ready), no window is looked at:
  // only the processes' end and the age limit tell.
  TSplashWatch(std::unique_ptr<TWatchedProcesses> processes, TSplashWatchListener& listener,
               bool windowsEndSplash = true);

  // The first look, as the watch begins: a fresh snapshot of all windows, each window's process asked
  // of as one met outside a scan (Recognises) without bringing the set up to date (for a job, the
  // process table is left to the first tick): it comes before the splash is first shown.
  void LookAtWindowsShown();
  // Windows that other programs made or showed: those of the watched processes are looked at now by
  // the rules of the scan, and again in quick succession for a moment, since one told as made may be
  // shown by a later look (Wine tells no showing of a window made visible). Each other program's
  // process is asked of once. True while a look again is due (see LookAgain).
  bool WindowsTold(std::span<const windows::TWindowHandle> windows, std::uint64_t nowMs);
  // The next quick look; true while another is due.
  bool LookAgain(std::uint64_t nowMs);
  // One look: brings the watched processes up to date, tells once when nothing of the program is
  // left running, then takes a fresh snapshot of all windows and tells once for every window of the
  // watched processes in it.
  void Check();
  // One tick of the watch timer: tells once the age limit is reached, then looks as above.
  void Tick(std::uint64_t nowMs, std::uint64_t startMs, std::uint32_t limitSeconds);

private:
  // Resets the busy flag however the scan ends.
  class TBusyScope;

  // Tells once for every window of the snapshot that counts, each window's process asked of as given.
  template <typename TAsk> void ScanWindows(TAsk askedOf);
  // The windows told of lately, by the rules of the scan: tells once for each that counts, and forgets
  // it; forgets those that are gone; keeps the others for a later look.
  bool LookAtWindowsTold(std::uint64_t nowMs);

  std::unique_ptr<TWatchedProcesses> FProcesses;
  TSplashWatchListener& FListener;
  bool FWindowsEndSplash;
  // A look is scanning the windows.
  bool FBusy = false;
  // The windows told of lately, looked at again until the burst ends, on the monotonic clock.
  std::vector<windows::TWindowHandle> FWindowsLookedAt;
  std::uint64_t FBurstEnd = 0;
};

} // namespace launcher::watch
