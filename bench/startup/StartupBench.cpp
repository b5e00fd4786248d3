// startup_bench LAUNCHER MINIMAL [RUNS]
// LAUNCHER is splashlauncher.exe in a folder laid out with its .ini, a splash.png and startup_target.exe
// as target; MINIMAL is startup_minimal_window.exe. Each run starts both, alternately, and measures:
// from process creation to the first visible window; for the launcher also from the target's window
// showing to the splash going and to the launcher's exit, and its peak memory. Under Wine a process
// that has had a window takes a while to end after its last window has gone; the minimal program's
// time from its window closing to its exit shows that share.
#include "Probe.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

using namespace startup;
using namespace std::chrono_literals;

constexpr auto kTimeout = 30s;

struct PeakMemory {
  SIZE_T workingSet = 0;
  SIZE_T pagefileUsage = 0;
};

struct Figures {
  std::vector<double> minimalToWindow;
  std::vector<double> minimalCloseToExit;
  std::vector<double> launcherToSplash;
  std::vector<double> targetWindowToSplashGone;
  std::vector<double> targetWindowToExit;
  PeakMemory launcherMemory;
  PeakMemory minimalMemory;
};

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  const size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Unwinds, so that the programs started so far are ended on the way out.
[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(what);
}

// The counters of a process that has ended may no longer be there, so the last reading that
// succeeded counts; the peaks only grow.
void ReadPeakMemory(const Child& process, PeakMemory& peak) {
  PROCESS_MEMORY_COUNTERS counters{};
  if (::GetProcessMemoryInfo(process.Handle(), &counters, sizeof(counters))) {
    peak.workingSet = std::max(peak.workingSet, counters.PeakWorkingSetSize);
    peak.pagefileUsage = std::max(peak.pagefileUsage, counters.PeakPagefileUsage);
  }
}

void MeasureMinimal(const std::filesystem::path& program, Figures& figures) {
  const Child minimal = Child::Start(program, program.parent_path());
  const auto window = WaitFor(kTimeout, [&] { return VisibleWindowOf(minimal.Id()); });
  if (!window) {
    Fail("the minimal program showed no window");
  }
  figures.minimalToWindow.push_back(Milliseconds(window->at - minimal.Started()));
  ReadPeakMemory(minimal, figures.minimalMemory);
  ::PostMessageW(window->value, WM_CLOSE, 0, 0);
  const auto gone = WaitFor(
      kTimeout, [&] { return ::IsWindowVisible(window->value) ? std::nullopt : std::optional(true); });
  const auto exited =
      WaitFor(kTimeout, [&] { return minimal.HasEnded() ? std::optional(true) : std::nullopt; });
  if (!gone || !exited) {
    Fail("the minimal program did not end when its window was closed");
  }
  figures.minimalCloseToExit.push_back(Milliseconds(exited->at - gone->at));
}

void MeasureLauncher(const std::filesystem::path& program, Figures& figures) {
  const Child launcher = Child::Start(program, program.parent_path());
  const auto splash = WaitFor(kTimeout, [&] { return VisibleWindowOf(launcher.Id(), L"SplashForm"); });
  if (!splash) {
    Fail("the launcher showed no splash");
  }
  figures.launcherToSplash.push_back(Milliseconds(splash->at - launcher.Started()));

  const auto targetWindow = WaitFor(kTimeout, [&] { return VisibleWindowOfClass(L"StartupTargetWindow"); });
  if (!targetWindow) {
    Fail("the target showed no window");
  }
  ReadPeakMemory(launcher, figures.launcherMemory);
  const auto splashGone = WaitFor(
      kTimeout, [&] { return ::IsWindowVisible(splash->value) ? std::nullopt : std::optional(true); });
  const auto exited =
      WaitFor(kTimeout, [&] { return launcher.HasEnded() ? std::optional(true) : std::nullopt; });
  if (!exited) {
    Fail("the launcher did not end after the target's window showed");
  }
  if (!splashGone) {
    Fail("the splash stayed after the launcher ended");
  }
  figures.targetWindowToSplashGone.push_back(Milliseconds(splashGone->at - targetWindow->at));
  figures.targetWindowToExit.push_back(Milliseconds(exited->at - targetWindow->at));
  ReadPeakMemory(launcher, figures.launcherMemory);

  DWORD targetId = 0;
  ::GetWindowThreadProcessId(targetWindow->value, &targetId);
  if (const auto target = Child::Open(targetId)) {
    target->Close();
  }
}

int Run(int argc, char** argv) {
  if (argc < 3) {
    Fail("usage: startup_bench LAUNCHER MINIMAL [RUNS]");
  }
  const std::filesystem::path launcher = argv[1];
  const std::filesystem::path minimal = argv[2];
  const int runs = argc > 3 ? std::atoi(argv[3]) : 20;

  Figures figures;
  // One unmeasured start of each, so that neither pays alone for Wine loading its libraries.
  Figures warmUp;
  MeasureMinimal(minimal, warmUp);
  MeasureLauncher(launcher, warmUp);
  for (int run = 0; run < runs; ++run) {
    MeasureMinimal(minimal, figures);
    MeasureLauncher(launcher, figures);
  }

  const double minimalMedian = Median(figures.minimalToWindow);
  const double splashMedian = Median(figures.launcherToSplash);
  std::printf("runs: %d each, alternating\n", runs);
  std::printf("start to visible window, minimal program: median %.1f ms\n", minimalMedian);
  std::printf(
      "start to visible splash, launcher:        median %.1f ms (%.2fx the minimal program; goal 1.30x)\n",
      splashMedian, splashMedian / minimalMedian);
  std::printf("target window shown to splash gone:       median %.1f ms, maximum %.1f ms\n",
              Median(figures.targetWindowToSplashGone),
              *std::ranges::max_element(figures.targetWindowToSplashGone));
  std::printf("target window shown to launcher exit:     median %.1f ms, maximum %.1f ms (goal 600 ms)\n",
              Median(figures.targetWindowToExit), *std::ranges::max_element(figures.targetWindowToExit));
  std::printf("minimal program, window gone to exit:     median %.1f ms (Wine ending a windowed program)\n",
              Median(figures.minimalCloseToExit));
  std::printf("peak working set:    launcher %.0f KiB, minimal program %.0f KiB\n",
              static_cast<double>(figures.launcherMemory.workingSet) / 1024,
              static_cast<double>(figures.minimalMemory.workingSet) / 1024);
  std::printf("peak pagefile usage: launcher %.0f KiB, minimal program %.0f KiB\n",
              static_cast<double>(figures.launcherMemory.pagefileUsage) / 1024,
              static_cast<double>(figures.minimalMemory.pagefileUsage) / 1024);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.what());
    return 1;
  }
}
