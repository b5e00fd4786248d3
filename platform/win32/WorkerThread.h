// A thread that runs one piece of work and is joined by its owner.
#pragma once

#include "platform/win32/Handles.h"

#include <functional>
#include <memory>

namespace platform {

// A thread that runs one piece of work and is joined by its owner, at the latest when the owner goes:
// never left running. The work must not throw. Its stack is small: the work is bounded, and under
// Wine the whole of a thread's stack is committed memory from the thread's start.
class TWorkerThread {
public:
  // What becomes of the work where the system can start no thread: run at once on the calling thread,
  // or not at all (work that waits for something would hold the caller up).
  enum TWithoutThread { wtRunHere, wtSkip };

  explicit TWorkerThread(std::function<void()> work, TWithoutThread withoutThread = wtRunHere);
  TWorkerThread(TWorkerThread&&) noexcept = default;
  // A running thread cannot be let go of without a join: no assignment over one.
  TWorkerThread& operator=(TWorkerThread&&) = delete;
  ~TWorkerThread() { Join(); }

  // Waits until the work is done; at once when it is.
  void Join();

private:
  // On the heap, so that it stays where the thread sees it when the owner moves.
  std::unique_ptr<std::function<void()>> FWork;
  TUniqueHandle FThread;
};

} // namespace platform
