#pragma once

#include "launcher/WatchScheduling.h"
#include "platform/win32/Job.h"
#include "platform/win32/WorkerThread.h"

#include <functional>

// A thread that sleeps until the job holds no running process, then calls back once, from that
// thread; it runs time-critical, so that the end is acted on at once however busy the machine is.
// The thread is woken and joined when the object goes.
class TJobEndWait {
public:
  TJobEndWait(const platform::TJob& job, std::function<void()> emptied, const TWatchScheduling& scheduling);
  ~TJobEndWait();
  TJobEndWait(const TJobEndWait&) = delete;
  TJobEndWait& operator=(const TJobEndWait&) = delete;

private:
  const platform::TJob& FJob;
  platform::TWorkerThread FThread;
};
