#pragma once

#include "launcher/watch/TargetProcesses.h"
#include "windows/EnumWinUnit.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace launcher::watch {

// The watch that decides when the splash goes, apart from the form that holds its state, so that it
// runs against any clock and any window system.

inline constexpr unsigned kWatchIntervalMs = 500;

// Whole minutes from the start to now, both read from a clock that only moves forward (see
// platform::MonotonicMilliseconds), so that no change of the date or the time of day moves the limit.
std::int64_t AgeInMinutes(std::uint64_t nowMs, std::uint64_t startMs);
// Past the age limit: more than four whole minutes, so the splash goes in the fifth.
bool AgeLimitReached(std::uint64_t nowMs, std::uint64_t startMs);

// "TApplication", ignoring the case of the ASCII letters only.
bool IsApplicationWindowClass(std::string_view className);

// The window of a console: the console host's, the pseudo-console's, or Wine's. A batch file or a
// console program shows one before anything of its own, so it never counts as the program's window.
// The case of the ASCII letters is ignored, as the system does for class names.
bool IsConsoleWindowClass(std::string_view className);

// A visible window of one of the watched processes that is neither an application window nor a
// console's. The properties
// are read in this order and only as far as needed, so most windows are asked for their process alone.
bool IsTargetWindow(TWinInfo& info, const TWatchedProcesses& watched);

// One look, unless a look is already scanning (busy): brings the watched processes up to date and
// closes once when nothing of the target is left running; then takes a fresh snapshot of all windows
// and closes once for every window of the watched processes in it. Busy is true only during the scan,
// and the snapshot is freed however the scan ends.
void WatchCheck(TWatchedProcesses& watched, bool& busy, const std::function<void()>& closeForm);

// The first look, as the watch begins: closes once for every window of the watched processes in a
// fresh snapshot of all windows, each window's process asked of as one met outside a scan
// (Recognises), without bringing the set up to date (for a job, the process table is left to the
// first tick): it comes before the splash is first shown.
void WatchWindowsShown(TWatchedProcesses& watched, bool& busy, const std::function<void()>& closeForm);

// Looks at single windows that a watched process made or showed, by the same rules as the scan:
// closes once for each that counts, and forgets it; forgets those that are gone; keeps the others
// for a later look (a window told as made may be shown by then).
void WatchWindows(std::vector<TWindowHandle>& windows, TWatchedProcesses& watched,
                  const std::function<void()>& closeForm);

// Adds a window told of to those looked at again during the burst, once, keeping the most recent ones
// when there are more than that many: the window just told of is always among them.
void RememberWindow(std::vector<TWindowHandle>& windows, TWindowHandle window, std::size_t most);

// One tick: closes once the age limit is reached, then looks as above.
void WatchTick(std::uint64_t nowMs, std::uint64_t startMs, TWatchedProcesses& watched, bool& busy,
               const std::function<void()>& closeForm);

} // namespace launcher::watch
