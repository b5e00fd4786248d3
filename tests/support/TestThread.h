#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <thread>
#endif

namespace test {

// A test's second thread, running one piece of work and joined at the latest when it goes. On Windows
// it is the system's own thread: the Windows builds' standard library has no std::thread. The work
// must not throw.
class TTestThread {
public:
  explicit TTestThread(std::function<void()> work)
      : FWork(std::make_unique<std::function<void()>>(std::move(work))) {
#ifdef _WIN32
    FThread = ::CreateThread(nullptr, 0, Run, FWork.get(), 0, nullptr);
    if (FThread == nullptr) {
      throw std::runtime_error("no thread for the test");
    }
#else
    FThread = std::thread(*FWork);
#endif
  }
  TTestThread(const TTestThread&) = delete;
  TTestThread& operator=(const TTestThread&) = delete;
  ~TTestThread() {
    Join();
  }

  void Join() {
#ifdef _WIN32
    if (FThread != nullptr) {
      ::WaitForSingleObject(FThread, INFINITE);
      ::CloseHandle(FThread);
      FThread = nullptr;
    }
#else
    if (FThread.joinable()) {
      FThread.join();
    }
#endif
  }

private:
#ifdef _WIN32
  static DWORD WINAPI Run(void* work) noexcept {
    (*static_cast<std::function<void()>*>(work))();
    return 0;
  }
  HANDLE FThread = nullptr;
#else
  std::thread FThread;
#endif
  std::unique_ptr<std::function<void()>> FWork;
};

} // namespace test
