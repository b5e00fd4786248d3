// The thread that waits for the job's last process to end.
#include "launcher/watch/JobEndWait.h"

namespace launcher::watch {

TJobEndWait::TJobEndWait(const platform::TJob& job, std::function<void()> emptied,
                         std::function<void(std::uint32_t processId)> joined,
                         const TWatchScheduling& scheduling)
    : FJob(job), FThread(
                     [&job, &scheduling, emptied = std::move(emptied), joined = std::move(joined)] {
                       scheduling.RaiseCallingThreadToTimeCritical();
                       if (job.WaitUntilEmpty(joined)) {
                         emptied();
                       }
                     },
                     platform::TWorkerThread::wtSkip) {}

TJobEndWait::~TJobEndWait() {
  FJob.Wake();
  FThread.Join();
}

} // namespace launcher::watch
