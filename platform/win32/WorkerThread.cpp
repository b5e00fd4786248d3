// The worker thread over CreateThread.
#include "platform/win32/WorkerThread.h"

#include <windows.h>

namespace platform {

namespace {

// Enough for the picture's decoder and the file calls beneath it, with room to spare.
constexpr SIZE_T kStackBytes = 256 * 1024;

// An exception cannot unwind through the system's frames: one that reached here would end the program.
DWORD WINAPI RunWork(void* work) noexcept {
  (*static_cast<std::function<void()>*>(work))();
  return 0;
}

} // namespace

TWorkerThread::TWorkerThread(std::function<void()> work, TWithoutThread withoutThread)
    : FWork(std::make_unique<std::function<void()>>(std::move(work))),
      FThread(::CreateThread(nullptr, kStackBytes, RunWork, FWork.get(), STACK_SIZE_PARAM_IS_A_RESERVATION,
                             nullptr)) {
  if (!FThread && withoutThread == wtRunHere) {
    (*FWork)();
  }
}

void TWorkerThread::Join() {
  if (FThread) {
    ::WaitForSingleObject(FThread.get(), INFINITE);
    FThread.reset();
  }
}

} // namespace platform
