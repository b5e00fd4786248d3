// Polling until a condition holds or the time is up.
#pragma once

#include <chrono>
#include <thread>

namespace e2e {

using namespace std::chrono_literals;

// Asks again every few milliseconds until the condition holds or the time is up; a hang of the
// program under test thus ends as a failed check, never as a stuck test.
template <typename Condition> bool PollUntil(std::chrono::milliseconds timeout, Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

} // namespace e2e
