#pragma once

#include "launcher/TargetProcesses.h"
#include "platform/win32/Process.h"

#include <memory>

// The watch's view of the system's processes: the process table from a Toolhelp snapshot, and
// processes held open by handle.
class TSystemProcesses final : public TProcessSystem {
public:
  std::vector<TProcessEntry> Snapshot() const override;
  std::unique_ptr<TFollowedProcess> Open(std::uint32_t processId) const override;
};

// A process the launcher started, followed through the handle its start gave.
std::unique_ptr<TFollowedProcess> FollowedProcess(platform::TProcess process);
