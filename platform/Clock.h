// The clocks: the local date-time and a monotonic count of milliseconds.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary fixed moment, never moved by a change of the date or time of day:
// the measure of how long something has been running.
std::uint64_t MonotonicMilliseconds();

} // namespace platform
