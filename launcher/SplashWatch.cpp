#include "launcher/SplashWatch.h"

#include <cmath>
#include <utility>

namespace {

constexpr std::int64_t kMillisecondsPerMinute = 60'000;
constexpr double kMillisecondsPerDay = 86'400'000.0;
constexpr std::int64_t kAgeLimitMinutes = 4;
constexpr std::int32_t kSnapshotDepth = 1;

// Resets the busy flag however the scan ends.
class TBusyScope {
public:
  explicit TBusyScope(bool& Busy) : FBusy(Busy) { FBusy = true; }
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

std::int64_t AgeInMinutes(double Now, double StartTime) {
  const auto milliseconds = std::llround(std::abs(Now - StartTime) * kMillisecondsPerDay);
  return milliseconds / kMillisecondsPerMinute;
}

bool IsApplicationWindowClass(std::string_view ClassName) {
  constexpr std::string_view kApplicationClass = "TAPPLICATION";
  if (ClassName.size() != kApplicationClass.size()) {
    return false;
  }
  for (std::size_t i = 0; i < ClassName.size(); ++i) {
    if (UpperAscii(ClassName[i]) != kApplicationClass[i]) {
      return false;
    }
  }
  return true;
}

bool IsTargetWindow(TWinInfo& Info, std::int32_t TargetProcessId) {
  return std::cmp_equal(Info.ProcessId(), TargetProcessId) && Info.Visible() &&
         !IsApplicationWindowClass(Info.WindowClassName());
}

void WatchTick(double Now, double StartTime, std::int32_t TargetProcessId, bool& Busy,
               const std::function<void()>& Close) {
  if (AgeInMinutes(Now, StartTime) > kAgeLimitMinutes) {
    Close();
  }
  if (Busy) {
    return;
  }
  const TBusyScope busy(Busy);
  TWinInfoOwningList list;
  EnumerateWindows(list, kSnapshotDepth, false);
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (IsTargetWindow(*list[i], TargetProcessId)) {
      Close();
    }
  }
}
