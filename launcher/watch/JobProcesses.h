// The processes the watch follows when the program runs in a job: its members and what they start
// outside it.
#pragma once

#include "launcher/watch/TargetProcesses.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace launcher::watch {

// The processes of the job the target was started in: the target and everything it starts, and what
// those start in turn, from their creation on, whichever of them has ended. A process that a member
// starts outside the job (asking to break away from it) is followed as well, with all it starts.

// What the watch asks of the job.
class TJobMembers {
public:
  // The processes that belong to the job and run now, in any order.
  virtual std::vector<std::uint32_t> ProcessIds() const = 0;
  // The member of that id, held open; nothing when no process of the id belongs to the job (it has
  // ended, and its id may since have been given to another process).
  virtual std::unique_ptr<TFollowedProcess> OpenMember(std::uint32_t processId) const = 0;
  // The members the job's messages told of since the last call, each opened as it was told, so that
  // one that ended at once is known all the same. Messages may be lost.
  virtual std::vector<std::unique_ptr<TFollowedProcess>> TakeJoined() = 0;

protected:
  ~TJobMembers() = default;
};

class TJobProcesses final : public TWatchedProcesses {
public:
  // The target is held from its start, so that what it starts outside the job is found however soon
  // it ends.
  TJobProcesses(TJobMembers& job, const TProcessSystem& system, std::unique_ptr<TFollowedProcess> target);

  // A search among the ids the job gave at the last look, and among the processes outside it that ran
  // at the last look in the process table.
  bool Includes(std::uint32_t processId) const override;
  // One question to the job, one look in the process table for what its members started outside it,
  // and one zero-time wait for each member and each process followed outside it; false once none of
  // them runs.
  bool Follow() override;
  // Asks the job alone, never the process table: it is asked for the windows of every program.
  bool Recognises(std::uint32_t processId) override;

private:
  void AskTheJob();
  // Each member held open from the first time it is seen, so that its id goes to no other process
  // while the processes it started are looked for.
  void Remember(std::unique_ptr<TFollowedProcess> member);
  // The processes of the table whose parent is a member or a process followed outside the job, created
  // no earlier than that parent, and outside the job; and theirs in turn.
  void FollowThoseStartedOutside(const std::vector<TProcessEntry>& table);

  TJobMembers& FJob;
  const TProcessSystem& FSystem;
  // Sorted.
  std::vector<std::uint32_t> FIds;
  std::vector<std::unique_ptr<TFollowedProcess>> FMembers;
  std::vector<std::unique_ptr<TFollowedProcess>> FOutside;
  // Those of FOutside that ran at the last look, sorted.
  std::vector<std::uint32_t> FOutsideIds;
};

} // namespace launcher::watch
