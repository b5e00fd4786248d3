#pragma once

#include "launcher/TargetProcesses.h"

#include <cstdint>
#include <vector>

// The processes of the job the target was started in: the target and everything it starts, and what
// those start in turn, from their creation on, whichever of them has ended.

// What the watch asks of the job.
class TJobMembers {
public:
  // The processes that belong to the job and run now, in any order.
  virtual std::vector<std::uint32_t> ProcessIds() const = 0;

protected:
  ~TJobMembers() = default;
};

class TJobProcesses final : public TWatchedProcesses {
public:
  explicit TJobProcesses(const TJobMembers& job) : FJob(job) {}

  // A search among the ids the job gave at the last look.
  bool Includes(std::uint32_t processId) const override;
  // One question to the job.
  bool Follow() override;
  bool Recognises(std::uint32_t processId) override;

private:
  const TJobMembers& FJob;
  // Sorted.
  std::vector<std::uint32_t> FIds;
};
