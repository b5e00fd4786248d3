/*
 * Parks a worker thread in the job's wait; job and scheduling are captured by reference and must
 * outlive it.
 */
#include "launcher/JobEndWait.h"

TJobEndWait::TJobEndWait(const platform::TJob& job, std::function<void()> emptied,
                         const TWatchScheduling& scheduling)
    : FJob(job), FThread(
                     [&job, &scheduling, emptied = std::move(emptied)] {
                       scheduling.RaiseCallingThreadToTimeCritical();
                       if (job.WaitUntilEmpty()) {
                         emptied();
                       }
                     },
                     platform::TWorkerThread::wtSkip) {}

TJobEndWait::~TJobEndWait() {
  // Without this wake, Join could block until the job empties.
  FJob.Wake();
  FThread.Join();
}
