#include "launcher/SplashWatch.h"

#include <cmath>

namespace {

constexpr std::int64_t kMillisecondsPerMinute = 60'000;
constexpr double kMillisecondsPerDay = 86'400'000.0;
constexpr std::int64_t kAgeLimitMinutes = 4;
constexpr std::int32_t kSnapshotDepth = 1;

// Resets the busy flag however the scan ends.
class TBusyScope {
public:
  explicit TBusyScope(bool& busy) : FBusy(busy) { FBusy = true; }
  ~TBusyScope() { FBusy = false; }
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

private:
  bool& FBusy;
};

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::int64_t AgeInMinutes(double now, double startTime) {
  const auto milliseconds = std::llround(std::abs(now - startTime) * kMillisecondsPerDay);
  return milliseconds / kMillisecondsPerMinute;
}

bool IsApplicationWindowClass(std::string_view className) {
  constexpr std::string_view kApplicationClass = "TAPPLICATION";
  if (className.size() != kApplicationClass.size()) {
    return false;
  }
  for (std::size_t i = 0; i < className.size(); ++i) {
    if (UpperAscii(className[i]) != kApplicationClass[i]) {
      return false;
    }
  }
  return true;
}

bool IsTargetWindow(TWinInfo& info, const TWatchedProcesses& watched) {
  return watched.Includes(info.ProcessId()) && info.Visible() &&
         !IsApplicationWindowClass(info.WindowClassName());
}

void WatchTick(double now, double startTime, TWatchedProcesses& watched, bool& busy,
               const std::function<void()>& closeForm) {
  if (AgeInMinutes(now, startTime) > kAgeLimitMinutes) {
    closeForm();
  }
  if (busy) {
    return;
  }
  const TBusyScope busyScope(busy);
  {
    TWinInfoOwningList list;
    EnumerateWindows(list, kSnapshotDepth, false);
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (IsTargetWindow(*list[i], watched)) {
        closeForm();
      }
    }
  }
  if (!watched.Follow()) {
    closeForm();
  }
}
