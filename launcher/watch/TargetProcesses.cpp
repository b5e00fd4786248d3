// The processes followed when there is no job: the target, then what it started.
#include "launcher/watch/TargetProcesses.h"

#include <algorithm>
#include <iterator>

namespace launcher::watch {

TTargetProcesses::TTargetProcesses(std::unique_ptr<TFollowedProcess> target, const TProcessSystem& system)
    : FSystem(system) {
  FRunning.push_back(std::move(target));
}

bool TTargetProcesses::Includes(std::uint32_t processId) const {
  return std::ranges::any_of(FRunning,
                             [processId](const auto& process) { return process->Id() == processId; });
}

bool TTargetProcesses::Follow() {
  const auto firstEnded = std::stable_partition(FRunning.begin(), FRunning.end(),
                                                [](const auto& process) { return !process->HasEnded(); });
  std::vector<std::unique_ptr<TFollowedProcess>> ended;
  std::move(firstEnded, FRunning.end(), std::back_inserter(ended));
  FRunning.erase(firstEnded, FRunning.end());
  if (!FTargetEnded && ended.empty()) {
    return true;
  }
  FTargetEnded = true;

  // Read after the ends were seen, so that it holds every process the ended ones started. Once the
  // target has gone, what the followed processes start is followed as well.
  const std::vector<TProcessEntry> table = FSystem.Snapshot();
  std::vector<std::uint32_t> visited;
  std::size_t nextRunning = 0;
  for (;;) {
    if (!ended.empty()) {
      const std::unique_ptr<TFollowedProcess> parent = std::move(ended.back());
      ended.pop_back();
      AddChildrenOf(*parent, table, visited, ended);
    } else if (nextRunning < FRunning.size()) {
      AddChildrenOf(*FRunning[nextRunning++], table, visited, ended);
    } else {
      break;
    }
  }
  return !FRunning.empty();
}

void TTargetProcesses::AddChildrenOf(const TFollowedProcess& parent, const std::vector<TProcessEntry>& table,
                                     std::vector<std::uint32_t>& visited,
                                     std::vector<std::unique_ptr<TFollowedProcess>>& ended) {
  visited.push_back(parent.Id());
  for (const TProcessEntry& entry : table) {
    if (entry.ParentProcessId != parent.Id() ||
        std::ranges::find(visited, entry.ProcessId) != visited.end() || Includes(entry.ProcessId)) {
      continue;
    }
    std::unique_ptr<TFollowedProcess> child = FSystem.Open(entry.ProcessId);
    if (!child || child->CreationTime() < parent.CreationTime()) {
      continue;
    }
    (child->HasEnded() ? ended : FRunning).push_back(std::move(child));
  }
}

} // namespace launcher::watch
