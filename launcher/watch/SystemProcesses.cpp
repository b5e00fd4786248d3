// The system's processes for the watch: the Toolhelp process table and processes held by handle.
#include "launcher/watch/SystemProcesses.h"

#include <optional>
#include <utility>

namespace launcher::watch {

namespace {

class TSystemFollowedProcess final : public TFollowedProcess {
public:
  explicit TSystemFollowedProcess(platform::TProcess process) : FProcess(std::move(process)) {}
  std::uint32_t Id() const override { return FProcess.Id(); }
  bool HasEnded() const override { return FProcess.HasEnded(); }
  // Read when first asked, not when opened: Wine tells no creation time yet for a process the job's
  // message announces while it is still being made.
  std::uint64_t CreationTime() const override {
    if (!FCreationTime) {
      FCreationTime = FProcess.CreationTime();
    }
    return *FCreationTime;
  }

private:
  platform::TProcess FProcess;
  mutable std::optional<std::uint64_t> FCreationTime;
};

} // namespace

std::vector<TProcessEntry> TSystemProcesses::Snapshot() const {
  std::vector<TProcessEntry> entries;
  for (const platform::TProcessTableEntry& entry : platform::ProcessTable()) {
    entries.push_back({entry.ProcessId, entry.ParentProcessId});
  }
  return entries;
}

std::unique_ptr<TFollowedProcess> TSystemProcesses::Open(std::uint32_t processId) const {
  std::optional<platform::TProcess> process = platform::TProcess::Open(processId);
  if (!process) {
    return nullptr;
  }
  return FollowedProcess(std::move(*process));
}

const TProcessSystem& SystemProcesses() {
  static const TSystemProcesses processes;
  return processes;
}

std::unique_ptr<TFollowedProcess> FollowedProcess(platform::TProcess process) {
  return std::make_unique<TSystemFollowedProcess>(std::move(process));
}

std::unique_ptr<TFollowedProcess> TSystemJobMembers::OpenMember(std::uint32_t processId) const {
  std::unique_ptr<TFollowedProcess> process = FProcesses.Open(processId);
  // Opened by id: the job's member may have ended and its id been given to another process since.
  if (!process || !FJob.HoldsProcess(processId)) {
    return nullptr;
  }
  return process;
}

std::vector<std::unique_ptr<TFollowedProcess>> TSystemJobMembers::TakeJoined() {
  const std::lock_guard lock(FMutex);
  return std::exchange(FJoined, {});
}

void TSystemJobMembers::Joined(std::uint32_t processId) {
  std::unique_ptr<TFollowedProcess> member = OpenMember(processId);
  if (member) {
    const std::lock_guard lock(FMutex);
    FJoined.push_back(std::move(member));
  }
}

} // namespace launcher::watch
