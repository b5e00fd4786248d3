#include "platform/Clock.h"

#include <chrono>

namespace platform {

double EncodeDateTime(int year, unsigned month, unsigned day, int hour, int minute, int second,
                      int millisecond) {
  using namespace std::chrono;
  constexpr sys_days kEpoch = 1899y / December / 30;
  const auto days =
      (sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} - kEpoch)
          .count();
  constexpr double kMillisecondsPerDay = 86'400'000.0;
  const auto milliseconds = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
  return static_cast<double>(days) + milliseconds / kMillisecondsPerDay;
}

} // namespace platform
