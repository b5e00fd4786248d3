// A test's second thread.
#pragma once

#ifdef _WIN32
#include "platform/win32/WorkerThread.h"
#else
#include <functional>
#include <thread>
#include <utility>
#endif

namespace test {

// A test's second thread, running one piece of work and joined by Join or at the latest when it goes.
// The work must not throw. On Windows it is the platform's worker thread: the Windows builds' standard
// library has no std::thread.
#ifdef _WIN32
using TTestThread = platform::TWorkerThread;
#else
class TTestThread {
public:
  explicit TTestThread(std::function<void()> work) : FThread(std::move(work)) {}
  void Join() {
    if (FThread.joinable()) {
      FThread.join();
    }
  }

private:
  std::jthread FThread;
};
#endif

} // namespace test
