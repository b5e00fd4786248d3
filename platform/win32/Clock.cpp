#include "platform/Clock.h"

#include <windows.h>

namespace platform {

double Now() {
  SYSTEMTIME time{};
  ::GetLocalTime(&time);
  return EncodeDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond,
                        time.wMilliseconds);
}

std::uint64_t MonotonicMilliseconds() {
  return ::GetTickCount64();
}

} // namespace platform
