// The program followed through its job: the job's members, what they start outside it, and ids the
// system gives again once their process has ended.
#include "launcher/watch/JobProcesses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace launcher::watch;

namespace {

constexpr std::uint32_t kTargetProcess = 100;

// A scripted system: processes with a parent, a creation time, in the job or not, running until
// ended. An id may be given to a new process once the old one has ended; what was opened keeps
// seeing the process it opened.
class TScriptedSystem final : public TProcessSystem, public TJobMembers {
public:
  void Add(std::uint32_t id, std::uint32_t parent, std::uint64_t created, bool inJob) {
    FProcesses.push_back({id, parent, created, inJob, true});
  }
  void End(std::uint32_t id) { FProcesses.at(*Current(id)).running = false; }
  // The job's message that the process joined it, read while the process runs.
  void TellJoined(std::uint32_t id) { FJoined.push_back(OpenIf(id, true)); }

  std::vector<TProcessEntry> Snapshot() const override {
    ++snapshots;
    std::vector<TProcessEntry> entries;
    for (const Process& process : FProcesses) {
      if (process.running) {
        entries.push_back({process.id, process.parent});
      }
    }
    return entries;
  }
  std::unique_ptr<TFollowedProcess> Open(std::uint32_t id) const override { return OpenIf(id, false); }

  std::vector<std::uint32_t> ProcessIds() const override {
    ++asked;
    std::vector<std::uint32_t> ids;
    for (const Process& process : FProcesses) {
      if (process.running && process.inJob) {
        ids.push_back(process.id);
      }
    }
    return ids;
  }
  std::unique_ptr<TFollowedProcess> OpenMember(std::uint32_t id) const override { return OpenIf(id, true); }
  std::vector<std::unique_ptr<TFollowedProcess>> TakeJoined() override {
    std::vector<std::unique_ptr<TFollowedProcess>> joined;
    for (auto& process : FJoined) {
      if (process) {
        joined.push_back(std::move(process));
      }
    }
    FJoined.clear();
    return joined;
  }

  mutable int snapshots = 0;
  mutable int asked = 0;

private:
  struct Process {
    std::uint32_t id;
    std::uint32_t parent;
    std::uint64_t created;
    bool inJob;
    bool running;
  };

  class Followed final : public TFollowedProcess {
  public:
    Followed(const TScriptedSystem& system, std::size_t index) : FSystem(system), FIndex(index) {}
    std::uint32_t Id() const override { return FSystem.FProcesses[FIndex].id; }
    bool HasEnded() const override { return !FSystem.FProcesses[FIndex].running; }
    std::uint64_t CreationTime() const override { return FSystem.FProcesses[FIndex].created; }

  private:
    const TScriptedSystem& FSystem;
    std::size_t FIndex;
  };

  // The running process of the id, else the latest that had it.
  std::optional<std::size_t> Current(std::uint32_t id) const {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < FProcesses.size(); ++i) {
      if (FProcesses[i].id == id && (!found || FProcesses[i].running || !FProcesses[*found].running)) {
        found = i;
      }
    }
    return found;
  }

  std::unique_ptr<TFollowedProcess> OpenIf(std::uint32_t id, bool member) const {
    const std::optional<std::size_t> index = Current(id);
    if (!index || !FProcesses[*index].running || (member && !FProcesses[*index].inJob)) {
      return nullptr;
    }
    return std::make_unique<Followed>(*this, *index);
  }

  std::vector<Process> FProcesses;
  std::vector<std::unique_ptr<TFollowedProcess>> FJoined;
};

// The target, created at time 10 in the job and held from its start.
struct TWatch {
  TWatch() { system.Add(kTargetProcess, 1, 10, true); }
  TJobProcesses& Processes() {
    if (!processes) {
      processes.emplace(system, system, system.Open(kTargetProcess));
    }
    return *processes;
  }

  TScriptedSystem system;
  std::optional<TJobProcesses> processes;
};

TEST(JobProcesses, IncludesTheMembersOfTheLastLookAndFollowsWhileAnyRuns) {
  TWatch watch;
  watch.system.Add(12, kTargetProcess, 20, true);
  watch.system.Add(977, kTargetProcess, 30, true);
  TJobProcesses& processes = watch.Processes();
  EXPECT_FALSE(processes.Includes(12)) << "included before the first look";
  ASSERT_TRUE(processes.Follow());
  for (const std::uint32_t id : {kTargetProcess, 12u, 977u}) {
    EXPECT_TRUE(processes.Includes(id)) << id;
  }
  EXPECT_FALSE(processes.Includes(13));

  // The target has ended; what it started runs on.
  watch.system.End(kTargetProcess);
  watch.system.End(12);
  watch.system.Add(5000, 977, 40, true);
  ASSERT_TRUE(processes.Follow());
  EXPECT_FALSE(processes.Includes(kTargetProcess));
  EXPECT_TRUE(processes.Includes(5000));

  watch.system.End(977);
  watch.system.End(5000);
  EXPECT_FALSE(processes.Follow());
  EXPECT_FALSE(processes.Includes(977));
}

TEST(JobProcesses, RecognisesAProcessThatJoinedSinceTheLastLookAskingTheJobOnlyOnAMissAndNeverTheTable) {
  TWatch watch;
  TJobProcesses& processes = watch.Processes();
  processes.Follow();
  watch.system.asked = 0;
  watch.system.snapshots = 0;
  EXPECT_TRUE(processes.Recognises(kTargetProcess));
  EXPECT_EQ(watch.system.asked, 0);

  watch.system.Add(30, kTargetProcess, 20, true);
  // Started outside the job: found by the next look in the process table, not for a window.
  watch.system.Add(40, kTargetProcess, 20, false);
  EXPECT_TRUE(processes.Recognises(30));
  EXPECT_FALSE(processes.Recognises(31));
  EXPECT_FALSE(processes.Recognises(40));
  EXPECT_EQ(watch.system.asked, 3);
  EXPECT_EQ(watch.system.snapshots, 0) << "a window event looked in the process table";

  EXPECT_TRUE(processes.Follow());
  EXPECT_EQ(watch.system.snapshots, 1);
  EXPECT_TRUE(processes.Recognises(40));
}

struct OutsideCase {
  std::string name;
  // Processes besides the target: id, parent, creation time, in the job (1) or not (0).
  std::vector<std::vector<std::uint64_t>> others;
  // Ended before the look, the target among them or not.
  std::vector<std::uint32_t> ended;
  bool anyLeft;
  std::vector<std::uint32_t> followed;
};

TEST(JobProcesses, FollowsWhatItsMembersStartOutsideTheJobAndWhatThoseStartInTurn) {
  const std::vector<OutsideCase> cases = {
      // A bootstrapper that starts the real program broken away from the job, then ends.
      {"ABootstrapperThatBrokeAwayAndEnded", {{200, kTargetProcess, 20, 0}}, {kTargetProcess}, true, {200}},
      // Counted while the member that started it runs, too.
      {"BrokenAwayWhileTheTargetRuns", {{200, kTargetProcess, 20, 0}}, {}, true, {kTargetProcess, 200}},
      {"BrokenAwayFromAChildOfTheTarget",
       {{150, kTargetProcess, 15, 1}, {200, 150, 20, 0}},
       {kTargetProcess, 150},
       true,
       {200}},
      {"WhatTheBrokenAwayStartsWhileItRuns",
       {{200, kTargetProcess, 20, 0}, {300, 200, 30, 0}},
       {kTargetProcess},
       true,
       {200, 300}},
      // Ended before any look: its id links nothing to the program any more.
      {"WhatABrokenAwayProcessNeverSeenStarted",
       {{200, kTargetProcess, 20, 0}, {300, 200, 30, 0}},
       {kTargetProcess, 200},
       false,
       {}},
      {"OfTheSameTickAsItsParent", {{200, kTargetProcess, 10, 0}}, {kTargetProcess}, true, {200}},
      // Its parent had the target's id before the target: it is no child of the target.
      {"AProcessAlreadyRunningBefore", {{200, kTargetProcess, 5, 0}}, {kTargetProcess}, false, {}},
      {"AGrandchildOlderThanItsParent",
       {{200, kTargetProcess, 20, 0}, {300, 200, 15, 0}},
       {kTargetProcess},
       true,
       {200}},
      // A hand-over to a program that runs by itself (a single-instance program, a COM server).
      {"AProgramRunningOutsideTheTree", {{200, 7, 1, 0}}, {kTargetProcess}, false, {}},
      {"AllEnded", {{200, kTargetProcess, 20, 0}}, {kTargetProcess, 200}, false, {}},
  };
  for (const OutsideCase& c : cases) {
    SCOPED_TRACE(c.name);
    TWatch watch;
    for (const auto& other : c.others) {
      watch.system.Add(static_cast<std::uint32_t>(other[0]), static_cast<std::uint32_t>(other[1]), other[2],
                       other[3] == 1);
    }
    TJobProcesses& processes = watch.Processes();
    watch.system.TellJoined(150);
    for (const std::uint32_t id : c.ended) {
      watch.system.End(id);
    }
    EXPECT_EQ(processes.Follow(), c.anyLeft);
    for (const std::uint32_t id : {kTargetProcess, 150u, 200u, 300u}) {
      EXPECT_EQ(processes.Includes(id), std::ranges::count(c.followed, id) == 1) << id;
    }
  }
}

TEST(JobProcesses, AProcessStartedOutsideIsFollowedThroughItsEndToWhatItStarted) {
  TWatch watch;
  watch.system.Add(200, kTargetProcess, 20, false);
  TJobProcesses& processes = watch.Processes();
  ASSERT_TRUE(processes.Follow());
  EXPECT_TRUE(processes.Includes(200));
  watch.system.End(kTargetProcess);
  watch.system.Add(300, 200, 30, false);
  watch.system.End(200);
  ASSERT_TRUE(processes.Follow());
  EXPECT_FALSE(processes.Includes(200));
  EXPECT_TRUE(processes.Includes(300));
  watch.system.End(300);
  EXPECT_FALSE(processes.Follow());
  EXPECT_FALSE(processes.Includes(300));
}

// A go-between that joins the job and ends before any look at the job's list is known from the job's
// message alone, and what it started outside the job with it.
TEST(JobProcesses, AMemberSeenOnlyThroughTheJobsMessageIsFollowedThroughWhatItStartedOutside) {
  for (const bool told : {true, false}) {
    SCOPED_TRACE(told ? "told" : "message lost");
    TWatch watch;
    TJobProcesses& processes = watch.Processes();
    ASSERT_TRUE(processes.Follow());
    watch.system.Add(150, kTargetProcess, 15, true);
    if (told) {
      watch.system.TellJoined(150);
    }
    watch.system.Add(200, 150, 20, false);
    watch.system.End(150);
    watch.system.End(kTargetProcess);
    EXPECT_EQ(processes.Follow(), told);
    EXPECT_EQ(processes.Includes(200), told);
  }
}

// Once a look after a member's end has been taken, the member is let go: a process that is later given
// its id, and what that one starts, are nothing of the program's.
TEST(JobProcesses, AReusedParentIdIsNotTaken) {
  TWatch watch;
  watch.system.Add(150, kTargetProcess, 15, true);
  watch.system.Add(200, kTargetProcess, 20, false);
  TJobProcesses& processes = watch.Processes();
  ASSERT_TRUE(processes.Follow());
  watch.system.End(150);
  ASSERT_TRUE(processes.Follow());
  EXPECT_FALSE(processes.Includes(150));

  watch.system.Add(150, 7, 40, false);
  watch.system.Add(300, 150, 50, false);
  watch.system.Add(400, 200, 60, false);
  ASSERT_TRUE(processes.Follow());
  EXPECT_FALSE(processes.Includes(300)) << "the child of the id's new process was taken";
  EXPECT_TRUE(processes.Includes(400));

  watch.system.End(kTargetProcess);
  watch.system.End(200);
  watch.system.End(400);
  EXPECT_FALSE(processes.Follow());
}

} // namespace
