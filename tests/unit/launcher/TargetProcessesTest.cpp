// The target followed through the process table: what it started, each hand-over to the end, and the
// tick that closes for their windows or once none is left.
#include "launcher/watch/TargetProcesses.h"
#include "launcher/watch/SplashWatch.h"
#include "windows/SimulatedDesktop.h"
#include "windows/WindowSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace launcher::watch;

namespace {

constexpr std::uint32_t kTarget = 100;

// A scripted process table: each process has a parent, a creation time and runs until ended.
class TScriptedProcesses final : public TProcessSystem {
public:
  struct Process {
    std::uint32_t parent = 0;
    std::uint64_t created = 0;
    bool running = true;
  };

  void Add(std::uint32_t id, std::uint32_t parent, std::uint64_t created) {
    FTable[id] = {parent, created, true};
  }
  void End(std::uint32_t id) { FTable.at(id).running = false; }

  std::vector<TProcessEntry> Snapshot() const override {
    ++snapshots;
    std::vector<TProcessEntry> entries;
    for (const auto& [id, process] : FTable) {
      if (process.running) {
        entries.push_back({id, process.parent});
      }
    }
    return entries;
  }

  std::unique_ptr<TFollowedProcess> Open(std::uint32_t id) const override {
    const auto found = FTable.find(id);
    if (found == FTable.end() || !found->second.running) {
      return nullptr;
    }
    return std::make_unique<Followed>(*this, id);
  }

  mutable int snapshots = 0;

private:
  class Followed final : public TFollowedProcess {
  public:
    Followed(const TScriptedProcesses& system, std::uint32_t id) : FSystem(system), FId(id) {}
    std::uint32_t Id() const override { return FId; }
    bool HasEnded() const override { return !FSystem.FTable.at(FId).running; }
    std::uint64_t CreationTime() const override { return FSystem.FTable.at(FId).created; }

  private:
    const TScriptedProcesses& FSystem;
    std::uint32_t FId;
  };

  std::map<std::uint32_t, Process> FTable;
};

struct FollowCase {
  std::string name;
  // Processes besides the target (created at time 10): id, parent, creation time; then which end.
  std::vector<std::vector<std::uint64_t>> others;
  std::vector<std::uint32_t> ended;
  bool targetEnded;
  bool anyLeft;
  std::vector<std::uint32_t> followed;
};

TEST(TargetProcesses, FollowsTheTargetThenWhatItStarted) {
  const std::vector<FollowCase> cases = {
      {"TargetRuns", {}, {}, false, true, {kTarget}},
      // While the target runs only its own windows count, not those of what it started.
      {"TargetRunsWithAChild", {{200, kTarget, 20}}, {}, false, true, {kTarget}},
      {"TargetEndedAlone", {}, {}, true, false, {}},
      {"TargetEndedChildRuns", {{200, kTarget, 20}}, {}, true, true, {200}},
      {"TargetEndedChildEnded", {{200, kTarget, 20}}, {200}, true, false, {}},
      // A process whose parent has ended is listed under an id that nothing links to the target.
      {"GrandchildOfAChildThatEndedFirst", {{200, kTarget, 20}, {300, 200, 30}}, {200}, true, false, {}},
      {"ChildAndGrandchildRun", {{200, kTarget, 20}, {300, 200, 30}}, {}, true, true, {200, 300}},
      // Started in the same tick of the system's clock as the target: still its child.
      {"ChildOfTheSameTime", {{200, kTarget, 10}}, {}, true, true, {200}},
      // Older than the target: the target's id was its parent's before, so it is no child of the target.
      {"OlderProcessWithTheTargetsIdAsParent", {{200, kTarget, 5}}, {}, true, false, {}},
      {"OlderGrandchild", {{200, kTarget, 20}, {300, 200, 15}}, {}, true, true, {200}},
      {"Unrelated", {{200, 7, 20}}, {}, true, false, {}},
  };
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(c.name);
    TScriptedProcesses system;
    system.Add(kTarget, 1, 10);
    for (const auto& other : c.others) {
      system.Add(static_cast<std::uint32_t>(other[0]), static_cast<std::uint32_t>(other[1]), other[2]);
    }
    TTargetProcesses target(system.Open(kTarget), system);
    for (const std::uint32_t id : c.ended) {
      system.End(id);
    }
    if (c.targetEnded) {
      system.End(kTarget);
    }
    EXPECT_EQ(target.Follow(), c.anyLeft);
    for (const std::uint32_t id : {kTarget, 200u, 300u}) {
      EXPECT_EQ(target.Includes(id), std::ranges::count(c.followed, id) == 1) << id;
    }
    // While the target runs, a tick asks nothing of the process table.
    EXPECT_EQ(system.snapshots, c.targetEnded ? 1 : 0);
  }
}

TEST(TargetProcesses, AHandOverIsFollowedThroughEachEndUntilNothingIsLeft) {
  TScriptedProcesses system;
  system.Add(kTarget, 1, 10);
  TTargetProcesses target(system.Open(kTarget), system);
  system.Add(200, kTarget, 20);
  system.End(kTarget);
  ASSERT_TRUE(target.Follow());
  EXPECT_TRUE(target.Includes(200));

  // Started by the followed child after the target's end, and left running when the child ends.
  system.Add(300, 200, 30);
  ASSERT_TRUE(target.Follow());
  EXPECT_TRUE(target.Includes(300));
  system.End(200);
  ASSERT_TRUE(target.Follow());
  EXPECT_FALSE(target.Includes(200));
  EXPECT_TRUE(target.Includes(300));

  system.End(300);
  EXPECT_FALSE(target.Follow());
  EXPECT_FALSE(target.Follow());
}

// The tick closes for a window of what the target started, and once nothing of it is left.
TEST(TargetProcesses, TheTickClosesForAHandedOverWindowAndWhenAllHaveEnded) {
  windows::TSimulatedDesktop desktop;
  const windows::TWindowSystemScope scope(desktop);
  TScriptedProcesses system;
  system.Add(kTarget, 1, 10);
  class TCounting final : public TSplashWatchListener {
  public:
    void SplashDone() override { ++Closes; }
    int Closes = 0;
  } listener;
  TSplashWatch watch(std::make_unique<TTargetProcesses>(system.Open(kTarget), system), listener);
  system.Add(200, kTarget, 20);
  const auto window = desktop.AddWindow(0, "TMainForm", false, 200);
  const auto tick = [&] {
    listener.Closes = 0;
    watch.Tick(0, 0, 300);
    return listener.Closes;
  };

  EXPECT_EQ(tick(), 0);
  desktop.SetVisibleStyle(window, true);
  EXPECT_EQ(tick(), 0) << "the target runs: only its own windows count";
  system.End(kTarget);
  EXPECT_EQ(tick(), 1) << "the target's end is seen before the scan, so its child's window counts at once";
  desktop.SetVisibleStyle(window, false);
  EXPECT_EQ(tick(), 0);
  system.End(200);
  EXPECT_EQ(tick(), 1);
}

} // namespace
