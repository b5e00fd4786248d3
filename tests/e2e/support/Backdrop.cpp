// The backdrop window and its thread.
#include "support/Backdrop.h"

#include <stdexcept>

namespace e2e {

namespace {

constexpr auto kClassName = L"SplashTestBackdrop";

} // namespace

Backdrop::Backdrop(RECT area, COLORREF colour) : ready_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  thread_.emplace([this, area, colour] { Run(area, colour); });
  ::WaitForSingleObject(ready_, INFINITE);
  if (window_ == nullptr) {
    thread_->Join();
    ::CloseHandle(ready_);
    throw std::runtime_error("the backdrop window could not be made");
  }
}

Backdrop::~Backdrop() {
  ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  thread_->Join();
  ::CloseHandle(ready_);
}

void Backdrop::Run(RECT area, COLORREF colour) {
  threadId_ = ::GetCurrentThreadId();
  const HBRUSH brush = ::CreateSolidBrush(colour);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = ::DefWindowProcW;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hbrBackground = brush;
  windowClass.lpszClassName = kClassName;
  ::RegisterClassW(&windowClass);
  window_ = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, L"Backdrop", WS_POPUP,
                              area.left, area.top, area.right - area.left, area.bottom - area.top, nullptr,
                              nullptr, windowClass.hInstance, nullptr);
  if (window_ != nullptr) {
    ::ShowWindow(window_, SW_SHOWNOACTIVATE);
    ::UpdateWindow(window_);
  }
  // The message queue exists before the constructor may post the quit.
  MSG message{};
  ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  ::SetEvent(ready_);
  while (window_ != nullptr && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::DispatchMessageW(&message);
  }
  if (window_ != nullptr) {
    ::DestroyWindow(window_);
  }
  ::UnregisterClassW(kClassName, windowClass.hInstance);
  ::DeleteObject(brush);
}

} // namespace e2e
