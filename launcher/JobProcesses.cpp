/*
 * Answers membership from a sorted copy of the job's ids, refreshed by asking the job.
 */
#include "launcher/JobProcesses.h"

#include <algorithm>

bool TJobProcesses::Includes(std::uint32_t processId) const {
  return std::ranges::binary_search(FIds, processId);
}

bool TJobProcesses::Follow() {
  FIds = FJob.ProcessIds();
  std::ranges::sort(FIds);
  return !FIds.empty();
}

bool TJobProcesses::Recognises(std::uint32_t processId) {
  if (Includes(processId)) {
    return true;
  }
  // A process started since the last look is missing from FIds.
  Follow();
  return Includes(processId);
}
