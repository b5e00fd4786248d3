#pragma once

namespace platform {

// Date-times are days since 1899-12-30 in local time, the time of day as the fraction.

// The current local date and time to the millisecond.
double Now();

// The date-time of a calendar date and time of day, for dates from 1899-12-30 on.
double EncodeDateTime(int year, unsigned month, unsigned day, int hour, int minute, int second,
                      int millisecond);

} // namespace platform
