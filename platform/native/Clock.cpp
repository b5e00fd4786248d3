// The clocks on POSIX systems.
#include "platform/Clock.h"

#include <chrono>

namespace platform {

std::uint64_t MonotonicMilliseconds() {
  const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

} // namespace platform
