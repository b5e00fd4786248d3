// The traced program's start-up marks: kept in memory, written to standard output at the end.
#include "launcher/trace/StartupTrace.h"

#include <windows.h>

#include <psapi.h>

#include <array>
#include <cstdio>

namespace launcher::trace {

namespace {

constexpr std::array<const char*, ssStepCount> kStepNames = {
    "entry",           "picture-worker-started", "window-created", "picture-read",
    "picture-decoded", "picture-taken",          "settings-read",  "window-shown",
    "first-paint",     "target-created",         "first-tick"};

// System time in 100 ns units since 1601, the measure of the process creation times the benchmark
// reads, so that both lie on one axis.
unsigned long long PreciseSystemTime() {
  FILETIME now{};
  ::GetSystemTimePreciseAsFileTime(&now);
  return (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

struct TMark {
  unsigned long long Time = 0;
  // The peaks so far; private bytes as the commit charge, as Wine leaves PrivateUsage at 0.
  SIZE_T PrivateBytes = 0;
  SIZE_T WorkingSet = 0;
};

// Kept in memory while the program runs; written once, at exit, so that the marks cost nothing but
// a clock and a memory reading on the way they measure. A line: the step, the time, then the peaks
// of private bytes and working set so far, in KiB.
class TStartupTrace {
public:
  ~TStartupTrace() {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) {
      return;
    }
    for (std::size_t step = 0; step < FMarks.size(); ++step) {
      const TMark& mark = FMarks[step];
      if (mark.Time == 0) {
        continue;
      }
      char line[96];
      const int length = std::snprintf(line, sizeof(line), "%s %llu %llu %llu\r\n", kStepNames[step],
                                       mark.Time, static_cast<unsigned long long>(mark.PrivateBytes / 1024),
                                       static_cast<unsigned long long>(mark.WorkingSet / 1024));
      DWORD written = 0;
      ::WriteFile(output, line, static_cast<DWORD>(length), &written, nullptr);
    }
  }

  void Mark(TStartupStep step) {
    TMark& mark = FMarks[step];
    if (mark.Time != 0) {
      return;
    }
    mark.Time = PreciseSystemTime();
    PROCESS_MEMORY_COUNTERS counters{};
    if (::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters))) {
      mark.PrivateBytes = counters.PeakPagefileUsage;
      mark.WorkingSet = counters.PeakWorkingSetSize;
    }
  }

private:
  std::array<TMark, ssStepCount> FMarks{};
};

} // namespace

void StartupMark(TStartupStep step) noexcept {
  static TStartupTrace trace;
  trace.Mark(step);
}

} // namespace launcher::trace
