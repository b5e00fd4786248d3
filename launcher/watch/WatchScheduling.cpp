// The watch's scheduling requests made of the system.
#include "launcher/watch/WatchScheduling.h"

#include <windows.h>

namespace launcher::watch {

namespace {

class TSystemWatchScheduling final : public TWatchScheduling {
public:
  void LowerLauncherToIdle() const override {
    ::SetPriorityClass(::GetCurrentProcess(), IDLE_PRIORITY_CLASS);
  }
  void RaiseCallingThreadToTimeCritical() const override {
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
  }
};

} // namespace

const TWatchScheduling& SystemWatchScheduling() {
  static const TSystemWatchScheduling scheduling;
  return scheduling;
}

} // namespace launcher::watch
