#include "platform/win32/OnScreenWait.h"

#include "platform/win32/Handles.h"

#include <string>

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

TOnScreenWait::~TOnScreenWait() {
  if (FDwmApi != nullptr) {
    ::FreeLibrary(FDwmApi);
  }
}

bool TOnScreenWait::Reached(HWND window) {
  const ULONGLONG now = ::GetTickCount64();
  if (!FDeadline) {
    FDeadline = now + kLongestWaitMs;
  }
  ::GdiFlush();
  FlushComposition();
  return ScreenShowsWindow(window) || now >= *FDeadline;
}

// dwmapi is loaded only once the first painting is done, so that the way to it loads one library
// fewer; by its full path, as a system without a restricted DLL search would look beside the
// executable first.
void TOnScreenWait::FlushComposition() {
  if (!FDwmApiLoaded) {
    FDwmApiLoaded = true;
    wchar_t systemDir[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(systemDir, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
      FDwmApi = ::LoadLibraryExW((std::wstring(systemDir, length) + L"\\dwmapi.dll").c_str(), nullptr, 0);
    }
  }
  if (FDwmApi == nullptr) {
    return;
  }
  using TDwmFlush = HRESULT(WINAPI*)();
  if (const FARPROC address = ::GetProcAddress(FDwmApi, "DwmFlush")) {
    reinterpret_cast<TDwmFlush>(reinterpret_cast<void (*)()>(address))();
  }
}

} // namespace platform
