#include "platform/win32/StartupTrace.h"

#include <windows.h>

#include <array>
#include <cstdio>

namespace platform {

namespace {

constexpr std::array<const char*, ssStepCount> kStepNames = {
    "entry",         "com-ready",    "window-created", "factory-ready",  "decoder-ready", "picture-decoded",
    "settings-read", "window-shown", "first-paint",    "screen-updated", "target-created"};

// System time in 100 ns units since 1601, the measure of the process creation times the benchmark
// reads, so that both lie on one axis.
unsigned long long PreciseSystemTime() {
  FILETIME now{};
  ::GetSystemTimePreciseAsFileTime(&now);
  return (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// Kept in memory while the program runs; written once, at exit, so that the marks cost nothing but
// a clock read on the way they measure.
class TStartupTrace {
public:
  ~TStartupTrace() {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) {
      return;
    }
    for (std::size_t step = 0; step < FMarks.size(); ++step) {
      if (FMarks[step] == 0) {
        continue;
      }
      char line[64];
      const int length = std::snprintf(line, sizeof(line), "%s %llu\r\n", kStepNames[step], FMarks[step]);
      DWORD written = 0;
      ::WriteFile(output, line, static_cast<DWORD>(length), &written, nullptr);
    }
  }

  void Mark(TStartupStep step) {
    if (FMarks[step] == 0) {
      FMarks[step] = PreciseSystemTime();
    }
  }

private:
  std::array<unsigned long long, ssStepCount> FMarks{};
};

} // namespace

void StartupMark(TStartupStep step) noexcept {
  static TStartupTrace trace;
  trace.Mark(step);
}

} // namespace platform
