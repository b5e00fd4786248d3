// GoogleTest's Notification over a system event, for the Windows builds' standard library.
#pragma once

// GoogleTest's Notification (a flag one thread raises and others wait for), which its own header
// builds on std::mutex and std::condition_variable, over an event of the system: the Windows builds'
// standard library (MinGW's "win32" thread model) has neither. Read before GoogleTest's headers, with
// GTEST_HAS_NOTIFICATION_ telling them that the class is there.
#include <windows.h>

namespace testing::internal {

class Notification {
public:
  Notification() : FRaised(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~Notification() { ::CloseHandle(FRaised); }
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { ::SetEvent(FRaised); }
  void WaitForNotification() { ::WaitForSingleObject(FRaised, INFINITE); }

private:
  HANDLE FRaised;
};

} // namespace testing::internal
