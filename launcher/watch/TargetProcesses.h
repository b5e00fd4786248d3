// The processes whose windows end the splash, and the process system they are read from.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace launcher::watch {

// The processes whose windows end the splash: the target while it runs; once it has ended, the
// processes it started, so that a program that hands over to another (a single-instance program
// passing its command to a running copy, a bootstrapper starting the real program) is followed.

// One line of the system's process table.
struct TProcessEntry {
  std::uint32_t ProcessId = 0;
  std::uint32_t ParentProcessId = 0;
};

// A process held open, so that its id is given to no other process while it is followed.
class TFollowedProcess {
public:
  virtual ~TFollowedProcess() = default;
  virtual std::uint32_t Id() const = 0;
  virtual bool HasEnded() const = 0;
  // In the system's ticks; a child is never older than its parent.
  virtual std::uint64_t CreationTime() const = 0;
};

// What the watch asks of the system about processes.
class TProcessSystem {
public:
  virtual ~TProcessSystem() = default;
  // The processes running now with the ids of their parents. A parent's id may since have been
  // given to another process.
  virtual std::vector<TProcessEntry> Snapshot() const = 0;
  // Nothing when the process cannot be opened (it has ended, or access is refused).
  virtual std::unique_ptr<TFollowedProcess> Open(std::uint32_t processId) const = 0;
};

// The set of processes that window matching looks at.
class TWatchedProcesses {
public:
  virtual bool Includes(std::uint32_t processId) const = 0;
  // Brings the set up to date, before a scan; false once nothing of the target is left running.
  virtual bool Follow() = 0;
  // Includes, for a process met outside a scan (one that has just made a window): a set that can
  // look again cheaply does so before it says no.
  virtual bool Recognises(std::uint32_t processId) { return Includes(processId); }
  virtual ~TWatchedProcesses() = default;
};

class TTargetProcesses final : public TWatchedProcesses {
public:
  TTargetProcesses(std::unique_ptr<TFollowedProcess> target, const TProcessSystem& system);

  bool Includes(std::uint32_t processId) const override;
  // While every followed process runs this costs one zero-time wait each, and nothing else. A process
  // that has ended gives its place to the processes it started, and theirs in turn, found in a process
  // snapshot taken after its end among those created no earlier than it (so that an old process whose
  // parent id was reused is never taken for a child).
  bool Follow() override;

private:
  // Children that run are followed; those that have ended go to ended, for their own children.
  void AddChildrenOf(const TFollowedProcess& parent, const std::vector<TProcessEntry>& table,
                     std::vector<std::uint32_t>& visited,
                     std::vector<std::unique_ptr<TFollowedProcess>>& ended);

  const TProcessSystem& FSystem;
  std::vector<std::unique_ptr<TFollowedProcess>> FRunning;
  bool FTargetEnded = false;
};

} // namespace launcher::watch
