#include "platform/win32/OnScreenWait.h"

#include "platform/win32/Handles.h"

namespace platform {

namespace {

RECT VirtualScreen() {
  const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
          top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

} // namespace

bool ScreenShowsWindow(HWND window) {
  if (!::IsWindowVisible(window) || ::IsIconic(window)) {
    return true;
  }
  RECT client{};
  ::GetClientRect(window, &client);
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  ::OffsetRect(&client, origin.x, origin.y);
  const RECT onScreen = VirtualScreen();
  RECT shown{};
  if (!::IntersectRect(&shown, &client, &onScreen)) {
    return true;
  }
  const POINT sample{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2};
  const COLORREF held = ::GetPixel(TWindowDc(window).Get(), sample.x - origin.x, sample.y - origin.y);
  if (held == CLR_INVALID) {
    return true;
  }
  return ::GetPixel(TWindowDc().Get(), sample.x, sample.y) == held;
}

bool TOnScreenWait::Reached(HWND window) {
  const ULONGLONG now = ::GetTickCount64();
  if (!FDeadline) {
    FDeadline = now + kLongestWaitMs;
  }
  ::GdiFlush();
  return ScreenShowsWindow(window) || now >= *FDeadline;
}

} // namespace platform
