// The watch's view of the system's processes.
#pragma once

#include "launcher/watch/JobProcesses.h"
#include "launcher/watch/TargetProcesses.h"
#include "platform/win32/Job.h"
#include "platform/win32/Process.h"
#include "platform/win32/SlimLock.h"

#include <memory>
#include <mutex>
#include <vector>

namespace launcher::watch {

// The watch's view of the system's processes: the process table from a Toolhelp snapshot, and
// processes held open by handle.
class TSystemProcesses final : public TProcessSystem {
public:
  std::vector<TProcessEntry> Snapshot() const override;
  std::unique_ptr<TFollowedProcess> Open(std::uint32_t processId) const override;
};

// The system's own, for any number of watches.
const TProcessSystem& SystemProcesses();

// A process the launcher started, followed through the handle its start gave.
std::unique_ptr<TFollowedProcess> FollowedProcess(platform::TProcess process);

// The watch's view of the job the target was started in. Members are opened through the given
// system's processes.
class TSystemJobMembers final : public TJobMembers {
public:
  TSystemJobMembers(const platform::TJob& job, const TProcessSystem& processes)
      : FJob(job), FProcesses(processes) {}
  std::vector<std::uint32_t> ProcessIds() const override { return FJob.ProcessIds(); }
  std::unique_ptr<TFollowedProcess> OpenMember(std::uint32_t processId) const override;
  std::vector<std::unique_ptr<TFollowedProcess>> TakeJoined() override;

  // From any thread, for the job's message that the process joined it: opened at once, before it can
  // end and be let go.
  void Joined(std::uint32_t processId);

private:
  const platform::TJob& FJob;
  const TProcessSystem& FProcesses;
  platform::TSlimLock FMutex;
  std::vector<std::unique_ptr<TFollowedProcess>> FJoined;
};

} // namespace launcher::watch
