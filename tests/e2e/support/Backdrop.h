// A window of one colour that lies beneath the splash in a test.
#pragma once

#include "TestThread.h"

#include <windows.h>

#include <optional>

namespace e2e {

// A plain window of one colour over a rectangle of the screen, below any topmost window: what lies
// beneath the splash. It runs its own message loop on a thread of its own, so that it paints while
// the test waits; it goes with the object.
class Backdrop {
public:
  Backdrop(RECT area, COLORREF colour);
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  HWND Window() const { return window_; }

private:
  void Run(RECT area, COLORREF colour);

  HANDLE ready_;
  HWND window_ = nullptr;
  DWORD threadId_ = 0;
  std::optional<test::TTestThread> thread_;
};

} // namespace e2e
