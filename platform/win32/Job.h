// A job object of the program's own, with its message port.
#pragma once

#include "platform/win32/Handles.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

// A job object of the program's own. A process assigned to it before it runs belongs to it, and so
// does every process that one starts, from its creation on, whatever becomes of its parent. Nothing
// is limited: the processes outlive the job, and one that asks to leave it at its creation may.
// Their comings and goings are reported to a completion port of the job's own.
class TJob {
public:
  // Nothing when the system makes no job or no port for it.
  static std::optional<TJob> Create();

  // False when the system refuses (a process that belongs to a job that cannot be nested).
  bool Assign(HANDLE process) const;
  bool Holds(HANDLE process) const;
  // The same for the process of that id, which the caller keeps from ending (holds open) so that the id
  // names no other process meanwhile.
  bool HoldsProcess(std::uint32_t processId) const;
  // The processes that belong to the job and run now.
  std::vector<std::uint32_t> ProcessIds() const;

  // Blocks until the job holds no running process any more, or until Wake is called from another
  // thread; true for the first. Meanwhile tells joined of each process the job's messages say has
  // joined it (the port may drop messages when they come faster than they are read). Only one thread
  // may wait.
  bool WaitUntilEmpty(const std::function<void(std::uint32_t processId)>& joined) const;
  void Wake() const;

private:
  TJob(TUniqueHandle job, TUniqueHandle port) : FJob(std::move(job)), FPort(std::move(port)) {}

  TUniqueHandle FJob;
  TUniqueHandle FPort;
};

} // namespace platform
