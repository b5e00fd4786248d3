// The job's processes as the watch follows them: the job asked, its members remembered, and those
// started outside it found in the process table.
#include "launcher/watch/JobProcesses.h"

#include <algorithm>
#include <iterator>

namespace launcher::watch {

namespace {

using TProcesses = std::vector<std::unique_ptr<TFollowedProcess>>;

const TFollowedProcess* Find(const TProcesses& processes, std::uint32_t processId) {
  const auto found = std::ranges::find_if(
      processes, [processId](const auto& process) { return process->Id() == processId; });
  return found == processes.end() ? nullptr : found->get();
}

std::vector<const TFollowedProcess*> Ended(const TProcesses& processes) {
  std::vector<const TFollowedProcess*> ended;
  for (const auto& process : processes) {
    if (process->HasEnded()) {
      ended.push_back(process.get());
    }
  }
  return ended;
}

// Those seen to have ended before the last look in the process table go: what they started was in
// it, and their ids may be given to other processes once they are let go.
void Forget(TProcesses& processes, const std::vector<const TFollowedProcess*>& ended) {
  std::erase_if(processes,
                [&](const auto& process) { return std::ranges::count(ended, process.get()) != 0; });
}

} // namespace

TJobProcesses::TJobProcesses(TJobMembers& job, const TProcessSystem& system,
                             std::unique_ptr<TFollowedProcess> target)
    : FJob(job), FSystem(system) {
  Remember(std::move(target));
}

bool TJobProcesses::Includes(std::uint32_t processId) const {
  return std::ranges::binary_search(FIds, processId) || std::ranges::binary_search(FOutsideIds, processId);
}

bool TJobProcesses::Follow() {
  AskTheJob();
  const std::vector<const TFollowedProcess*> membersEnded = Ended(FMembers);
  const std::vector<const TFollowedProcess*> outsideEnded = Ended(FOutside);
  // Read after the ends were seen, so that it holds every process the ended ones started.
  FollowThoseStartedOutside(FSystem.Snapshot());
  Forget(FMembers, membersEnded);
  Forget(FOutside, outsideEnded);
  FOutsideIds.clear();
  for (const auto& process : FOutside) {
    if (!process->HasEnded()) {
      FOutsideIds.push_back(process->Id());
    }
  }
  std::ranges::sort(FOutsideIds);
  return !FIds.empty() || !FOutsideIds.empty();
}

bool TJobProcesses::Recognises(std::uint32_t processId) {
  if (Includes(processId)) {
    return true;
  }
  AskTheJob();
  return Includes(processId);
}

void TJobProcesses::AskTheJob() {
  for (std::unique_ptr<TFollowedProcess>& joined : FJob.TakeJoined()) {
    Remember(std::move(joined));
  }
  std::vector<std::uint32_t> ids = FJob.ProcessIds();
  std::ranges::sort(ids);
  // Asked for the windows of every program: only the ids new since the last look are looked for among
  // the held members, and most looks find none.
  std::vector<std::uint32_t> joined;
  std::ranges::set_difference(ids, FIds, std::back_inserter(joined));
  FIds = std::move(ids);
  for (const std::uint32_t id : joined) {
    if (Find(FMembers, id) == nullptr) {
      Remember(FJob.OpenMember(id));
    }
  }
}

void TJobProcesses::Remember(std::unique_ptr<TFollowedProcess> member) {
  if (member && Find(FMembers, member->Id()) == nullptr) {
    FMembers.push_back(std::move(member));
  }
}

void TJobProcesses::FollowThoseStartedOutside(const std::vector<TProcessEntry>& table) {
  // The held processes by id, for a search per line of the table.
  std::vector<std::pair<std::uint32_t, const TFollowedProcess*>> held;
  const auto heldAs = [&held](std::uint32_t processId) -> const TFollowedProcess* {
    const auto found = std::ranges::lower_bound(held, processId, {}, &decltype(held)::value_type::first);
    return found != held.end() && found->first == processId ? found->second : nullptr;
  };
  // Each pass may find the parents of the next: a process started outside starts others in turn.
  for (bool found = true; found;) {
    found = false;
    held.clear();
    for (const auto* processes : {&FMembers, &FOutside}) {
      for (const auto& process : *processes) {
        held.emplace_back(process->Id(), process.get());
      }
    }
    std::ranges::sort(held);
    for (const TProcessEntry& entry : table) {
      const TFollowedProcess* parent = heldAs(entry.ParentProcessId);
      // A process found in this pass is in the table once, and held from the next pass on.
      if (parent == nullptr || heldAs(entry.ProcessId) != nullptr ||
          std::ranges::binary_search(FIds, entry.ProcessId)) {
        continue;
      }
      std::unique_ptr<TFollowedProcess> child = FSystem.Open(entry.ProcessId);
      // An older process whose parent's id has since been given to the member is no child of it.
      if (child && child->CreationTime() >= parent->CreationTime()) {
        FOutside.push_back(std::move(child));
        found = true;
      }
    }
  }
}

} // namespace launcher::watch
