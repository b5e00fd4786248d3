// A wait for the end of the job's last running process, on a thread of its own.
#pragma once

#include "launcher/watch/WatchScheduling.h"
#include "platform/win32/Job.h"
#include "platform/win32/WorkerThread.h"

#include <cstdint>
#include <functional>

namespace launcher::watch {

// A thread that sleeps until the job holds no running process, then calls back once, from that
// thread; it runs time-critical, so that the end is acted on at once however busy the machine is.
// Meanwhile it tells, from that thread, of each process the job's messages say has joined it, as soon
// as they say so.
// The thread is woken and joined when the object goes.
class TJobEndWait {
public:
  TJobEndWait(const platform::TJob& job, std::function<void()> emptied,
              std::function<void(std::uint32_t processId)> joined, const TWatchScheduling& scheduling);
  ~TJobEndWait();
  TJobEndWait(const TJobEndWait&) = delete;
  TJobEndWait& operator=(const TJobEndWait&) = delete;

private:
  const platform::TJob& FJob;
  platform::TWorkerThread FThread;
};

} // namespace launcher::watch
