#include "platform/win32/OnScreenWait.h"

#include "platform/win32/Form.h"
#include "platform/win32/Handles.h"

namespace platform {

namespace {

RECT VirtualScreen() {
  const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
          top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

bool ShowsNothing(HWND window) {
  return !::IsWindowVisible(window) || ::IsIconic(window);
}

POINT ClientOrigin(HWND window) {
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  return origin;
}

} // namespace

bool ScreenShowsWindow(HWND window) {
  if (ShowsNothing(window)) {
    return true;
  }
  RECT client{};
  ::GetClientRect(window, &client);
  const POINT origin = ClientOrigin(window);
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

bool ScreenShowsPixel(HWND window, const TShownPixel& pixel) {
  if (ShowsNothing(window)) {
    return true;
  }
  const POINT origin = ClientOrigin(window);
  const POINT sample{origin.x + pixel.Point.x, origin.y + pixel.Point.y};
  const RECT onScreen = VirtualScreen();
  if (!::PtInRect(&onScreen, sample)) {
    return true;
  }
  return ::GetPixel(TWindowDc().Get(), sample.x, sample.y) == pixel.Colour;
}

bool TOnScreenWait::Reached(const TForm& form) {
  const ULONGLONG now = ::GetTickCount64();
  if (!FDeadline) {
    FDeadline = now + kLongestWaitMs;
  }
  ::GdiFlush();
  return form.ScreenShowsIt() || now >= *FDeadline;
}

} // namespace platform
