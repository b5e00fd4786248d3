// A function's result computed on a thread of its own.
#pragma once

#include "platform/win32/WorkerThread.h"

#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace platform {

// A function's result computed on a thread of its own, started at construction. Take waits for it
// and gives the result, or raises the exception the function ended with, so that the error comes
// where the result is taken as if the function had run there. The thread is joined on every path.
template <typename T> class TBackgroundTask {
public:
  template <std::invocable F>
  explicit TBackgroundTask(F function)
      : FOutcome(std::make_unique<TOutcome>()),
        FThread([outcome = FOutcome.get(), function = std::move(function)]() mutable {
          try {
            outcome->Result.emplace(function());
          } catch (...) {
            outcome->Error = std::current_exception();
          }
        }) {}

  // Once only.
  T Take() {
    FThread.Join();
    if (FOutcome->Error) {
      std::rethrow_exception(FOutcome->Error);
    }
    return std::move(*FOutcome->Result);
  }

private:
  struct TOutcome {
    std::optional<T> Result;
    std::exception_ptr Error;
  };

  std::unique_ptr<TOutcome> FOutcome;
  // Declared last: joined before the outcome it writes goes.
  TWorkerThread FThread;
};

} // namespace platform
