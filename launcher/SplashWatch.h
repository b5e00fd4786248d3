#pragma once

#include "launcher/TargetProcesses.h"
#include "windows/EnumWinUnit.h"

#include <cstdint>
#include <functional>
#include <string_view>

// The watch that decides when the splash goes, apart from the form that holds its state, so that it
// runs against any clock and any window system.

inline constexpr unsigned kWatchIntervalMs = 500;

// Whole minutes between two date-times, either way round. The difference is first rounded to the
// millisecond, the clock's resolution, so that five minutes to the millisecond count as 5 and not as
// 4.999999.
std::int64_t AgeInMinutes(double now, double startTime);

// "TApplication", ignoring the case of the ASCII letters only.
bool IsApplicationWindowClass(std::string_view className);

// A visible window of one of the watched processes that is not an application window. The properties
// are read in this order and only as far as needed, so most windows are asked for their process alone.
bool IsTargetWindow(TWinInfo& info, const TWatchedProcesses& watched);

// One tick. Closes once the age is over 4 minutes; then, unless a tick is already scanning (busy),
// takes a fresh snapshot of all windows and closes once for every window of the watched processes in
// it, and closes once more when nothing of the target is left running. Busy is true only during the
// scan, and the snapshot is freed however the scan ends.
void WatchTick(double now, double startTime, TWatchedProcesses& watched, bool& busy,
               const std::function<void()>& closeForm);
