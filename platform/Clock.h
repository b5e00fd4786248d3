#pragma once

#include <cstdint>

namespace platform {

// Date-times are days since 1899-12-30 in local time, the time of day as the fraction.

// The current local date and time to the millisecond.
double Now();

// Milliseconds since an arbitrary fixed moment, never moved by a change of the date or time of day:
// the measure of how long something has been running.
std::uint64_t MonotonicMilliseconds();

// The date-time of a calendar date and time of day, for dates from 1899-12-30 on.
double EncodeDateTime(int year, unsigned month, unsigned day, int hour, int minute, int second,
                      int millisecond);

} // namespace platform
