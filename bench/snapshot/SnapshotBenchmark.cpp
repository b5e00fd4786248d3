// Benchmarks of the watch's looks over a simulated desktop of many windows: a tick's snapshot and
// scan, the same with a job's processes, and a window event of another program.
#include "launcher/watch/JobProcesses.h"
#include "launcher/watch/SplashWatch.h"
#include "windows/EnumWinUnit.h"
#include "windows/SimulatedDesktop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

using namespace launcher::watch;

namespace {

constexpr std::uint32_t ProcessCount = 50;
constexpr std::uint32_t TargetProcessId = 1007;

// A desktop of about `windows` windows in groups of ten: a top-level window with five children, three
// grandchildren under the first child and a great-grandchild, all of one of fifty processes. A few
// windows are hidden, and each process's top-level window of every fifth group is its application
// window.
void FillDesktop(windows::TSimulatedDesktop& desktop, std::int64_t windows) {
  for (std::int64_t group = 0; group * 10 < windows; ++group) {
    const auto processId = 1000 + static_cast<std::uint32_t>(group) % ProcessCount;
    const windows::TWindowHandle top =
        desktop.AddWindow(0, group % 5 == 0 ? "TApplication" : "TMainForm", group % 3 != 0, processId);
    const windows::TWindowHandle first = desktop.AddWindow(top, "TPanel", true, processId);
    for (int i = 0; i < 4; ++i) {
      desktop.AddWindow(top, "TButton", i != 2, processId);
    }
    const windows::TWindowHandle grandchild = desktop.AddWindow(first, "TEdit", true, processId);
    desktop.AddWindow(first, "TLabel", true, processId);
    desktop.AddWindow(first, "TScrollBar", false, processId);
    desktop.AddWindow(grandchild, "TCaret", true, processId);
  }
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (upper(a[i]) != upper(b[i])) {
      return false;
    }
  }
  return true;
}

// The watch tick's snapshot and scan: the process of every record, the visibility of the target's
// records only, the class name of its visible ones only.
int CountQualifyingWindows() {
  windows::TWinInfoOwningList list;
  windows::EnumerateWindows(list, 1, false);
  int qualifying = 0;
  for (const auto& record : list) {
    if (record->ProcessId() == TargetProcessId && record->Visible() &&
        !EqualsIgnoringAsciiCase(record->WindowClassName(), "TApplication")) {
      ++qualifying;
    }
  }
  return qualifying;
}

void BM_WatchTickSnapshot(benchmark::State& state) {
  const std::int64_t windows = state.range(0);
  windows::TSimulatedDesktop desktop;
  FillDesktop(desktop, windows);
  const windows::TWindowSystemScope scope(desktop);

  // Every snapshot of an unchanged desktop must find the same windows.
  const int expected = CountQualifyingWindows();
  if (expected == 0) {
    state.SkipWithError("the target shows no qualifying window");
    return;
  }
  for (auto _ : state) {
    const int qualifying = CountQualifyingWindows();
    benchmark::DoNotOptimize(qualifying);
    if (qualifying != expected) {
      state.SkipWithError("snapshots differ");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * windows);
  state.counters["per_window"] =
      benchmark::Counter(static_cast<double>(windows),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_WatchTickSnapshot)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// A job of the given size: the target and, among them, processes that own windows of the desktop; and
// the system's process table, the job's members among as many other processes, none of them started
// by a member.
class TJobOf final : public TJobMembers, public TProcessSystem {
public:
  TJobOf(std::int64_t members, std::int64_t others) {
    for (std::int64_t i = 0; i < members; ++i) {
      FIds.push_back(TargetProcessId + static_cast<std::uint32_t>(i) * 3);
      FTable.push_back({FIds.back(), i == 0 ? 4u : TargetProcessId});
    }
    for (std::int64_t i = 0; i < others; ++i) {
      FTable.push_back(
          {100'000 + static_cast<std::uint32_t>(i) * 4, 4 + static_cast<std::uint32_t>(i % 7) * 4});
    }
  }
  std::vector<std::uint32_t> ProcessIds() const override { return FIds; }
  std::unique_ptr<TFollowedProcess> OpenMember(std::uint32_t processId) const override {
    return std::make_unique<TRunning>(processId);
  }
  std::vector<std::unique_ptr<TFollowedProcess>> TakeJoined() override { return {}; }
  std::vector<TProcessEntry> Snapshot() const override { return FTable; }
  std::unique_ptr<TFollowedProcess> Open(std::uint32_t processId) const override {
    return std::make_unique<TRunning>(processId);
  }

private:
  class TRunning final : public TFollowedProcess {
  public:
    explicit TRunning(std::uint32_t id) : FId(id) {}
    std::uint32_t Id() const override { return FId; }
    bool HasEnded() const override { return false; }
    std::uint64_t CreationTime() const override { return 0; }

  private:
    std::uint32_t FId;
  };

  std::vector<std::uint32_t> FIds;
  std::vector<TProcessEntry> FTable;
};

// The same snapshot and scan with a job's processes as the watched set: the job asked once, the process
// table looked through for what its members started outside it (of the given size: no other
// processes leaves only the job's members in it), then a search among the sorted ids for every window.
void BM_WatchTickSnapshotOfAJob(benchmark::State& state) {
  const std::int64_t windows = state.range(0);
  windows::TSimulatedDesktop desktop;
  FillDesktop(desktop, windows);
  const windows::TWindowSystemScope scope(desktop);
  TJobOf job(state.range(1), state.range(2));
  TJobProcesses watched(job, job, job.OpenMember(TargetProcessId));
  const auto count = [&] {
    watched.Follow();
    windows::TWinInfoOwningList list;
    windows::EnumerateWindows(list, 1, false);
    int qualifying = 0;
    for (const auto& record : list) {
      qualifying += IsTargetWindow(*record, watched) ? 1 : 0;
    }
    return qualifying;
  };
  const int expected = count();
  if (expected == 0) {
    state.SkipWithError("the job shows no qualifying window");
    return;
  }
  for (auto _ : state) {
    const int qualifying = count();
    benchmark::DoNotOptimize(qualifying);
    if (qualifying != expected) {
      state.SkipWithError("snapshots differ");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * windows);
}

BENCHMARK(BM_WatchTickSnapshotOfAJob)
    ->Args({5000, 1, 0})
    ->Args({5000, 8, 0})
    ->Args({5000, 64, 0})
    ->Args({5000, 1, 300})
    ->Args({5000, 8, 300})
    ->Args({5000, 64, 300})
    ->Unit(benchmark::kMicrosecond);

// A window event of a process that is not the program's: the job is asked again before the answer.
// Against the same question without the history of members (the job's ids asked and sorted, as a look
// did before the history), for the cost of the history on every event of other programs.
void BM_WindowEventOfAnotherProcess(benchmark::State& state) {
  TJobOf job(state.range(0), 0);
  TJobProcesses watched(job, job, job.OpenMember(TargetProcessId));
  watched.Follow();
  for (auto _ : state) {
    benchmark::DoNotOptimize(watched.Recognises(1));
  }
}

void BM_WindowEventOfAnotherProcessIdsOnly(benchmark::State& state) {
  const TJobOf job(state.range(0), 0);
  for (auto _ : state) {
    std::vector<std::uint32_t> ids = job.ProcessIds();
    std::ranges::sort(ids);
    benchmark::DoNotOptimize(std::ranges::binary_search(ids, 1u));
  }
}

BENCHMARK(BM_WindowEventOfAnotherProcess)->Arg(1)->Arg(8)->Arg(64)->Arg(1000);
BENCHMARK(BM_WindowEventOfAnotherProcessIdsOnly)->Arg(1)->Arg(8)->Arg(64)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
