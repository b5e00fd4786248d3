// A lock over the system's slim reader/writer lock.
#pragma once

#include <windows.h>

namespace platform {

// A lock between threads over the system's slim reader/writer lock, taken exclusively; for
// std::lock_guard. Unlike std::mutex its taking never fails, so nothing of std::system_error (and
// the library's string class beneath it) comes into the program.
class TSlimLock {
public:
  TSlimLock() = default;
  TSlimLock(const TSlimLock&) = delete;
  TSlimLock& operator=(const TSlimLock&) = delete;

  void lock() { ::AcquireSRWLockExclusive(&FLock); }
  void unlock() { ::ReleaseSRWLockExclusive(&FLock); }

private:
  SRWLOCK FLock = SRWLOCK_INIT;
};

} // namespace platform
