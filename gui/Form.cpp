// The form's window: its class, its messages, its placement and size, and its painting.
#include "gui/Form.h"

#include "gui/Application.h"
#include "gui/Timer.h"
#include "platform/Errors.h"
#include "platform/ScreenCentre.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

namespace gui {

namespace {

constexpr LONG_PTR kBorderStyles = WS_OVERLAPPEDWINDOW | WS_POPUP;
constexpr UINT kNotificationMessage = WM_APP + 1;
// The icon the executable's resources carry under this id.
constexpr WORD kMainIconId = 1;

HINSTANCE ModuleInstance() {
  return ::GetModuleHandleW(nullptr);
}

void RegisterWindowClass(const std::wstring& className, WNDPROC windowProc) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  if (::GetClassInfoExW(ModuleInstance(), className.c_str(), &windowClass)) {
    return;
  }
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = ModuleInstance();
  windowClass.hIcon = ::LoadIconW(ModuleInstance(), MAKEINTRESOURCEW(kMainIconId));
  windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
  windowClass.lpszClassName = className.c_str();
  if (::RegisterClassExW(&windowClass) == 0) {
    throw platform::EOutOfResources(platform::TMessage{platform::TMessageId::CannotRegisterWindowClass, {}});
  }
}

RECT WindowRect(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

LONG_PTR BorderStyles(TFormBorderStyle style) {
  return style == bsNone ? WS_POPUP : WS_OVERLAPPEDWINDOW;
}

// Windows 8.1 and later tell each monitor's density (shcore, loaded only when a monitor is asked about).
std::optional<int> MonitorPixelsPerInch(HMONITOR monitor) {
  using TGetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  constexpr int kEffectiveDpi = 0;
  const std::unique_ptr<std::remove_pointer_t<HMODULE>, decltype(&::FreeLibrary)> shcore(
      ::LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), &::FreeLibrary);
  const auto getDpiForMonitor = shcore ? reinterpret_cast<TGetDpiForMonitor>(reinterpret_cast<void (*)()>(
                                             ::GetProcAddress(shcore.get(), "GetDpiForMonitor")))
                                       : nullptr;
  UINT x = 0;
  UINT y = 0;
  if (getDpiForMonitor == nullptr || FAILED(getDpiForMonitor(monitor, kEffectiveDpi, &x, &y)) || y == 0) {
    return std::nullopt;
  }
  return static_cast<int>(y);
}

// The display a form is centred on: the monitor's whole area, or the primary display's.
RECT DisplayArea(std::optional<HMONITOR> monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (monitor && ::GetMonitorInfoW(*monitor, &info)) {
    return info.rcMonitor;
  }
  return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

} // namespace

TForm::TForm(const std::wstring& className, TFormBorderStyle borderStyle) {
  RegisterWindowClass(className, &TForm::WindowProc);
  const DWORD exStyle = Application().MainFormOnTaskBar() ? WS_EX_APPWINDOW : 0;
  HWND window = ::CreateWindowExW(exStyle, className.c_str(), L"",
                                  static_cast<DWORD>(BorderStyles(borderStyle)) | WS_CLIPCHILDREN, 0, 0, 0, 0,
                                  nullptr, nullptr, ModuleInstance(), this);
  if (window == nullptr) {
    throw platform::EOutOfResources(platform::TMessage{platform::TMessageId::CannotCreateWindow, {}});
  }
  FHandle.reset(window);
}

TForm::~TForm() {
  // Messages sent while the window goes down find no form any more.
  ::SetWindowLongPtrW(FHandle.get(), GWLP_USERDATA, 0);
}

LRESULT CALLBACK TForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* form = reinterpret_cast<TForm*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) {
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  // No exception may unwind through the system's frames.
  try {
    return form->HandleMessage(window, message, wParam, lParam);
  } catch (...) {
    Application().HandleException();
    return 0;
  }
}

LRESULT TForm::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_ERASEBKGND:
    // The controls paint every pixel; erasing first would only flicker.
    return 1;
  case WM_PAINT:
    Paint(window);
    return 0;
  case WM_TIMER:
    DispatchTimer(wParam);
    return 0;
  case WM_CLOSE:
    if (!OnCloseQuery || OnCloseQuery()) {
      Close();
    }
    return 0;
  case WM_ENDSESSION:
    if (wParam != FALSE && OnEndSession) {
      OnEndSession();
    }
    return 0;
  case WM_COPYDATA: {
    const auto* copied = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    return copied != nullptr && OnCopyData && OnCopyData(copied->dwData, copied->lpData, copied->cbData)
               ? TRUE
               : FALSE;
  }
  case kNotificationMessage:
    if (OnNotification) {
      OnNotification(wParam, lParam);
    }
    return 0;
  default:
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

void TForm::Paint(HWND window) const {
  {
    const platform::TPaintScope paint(window);
    RECT client{};
    ::GetClientRect(window, &client);
    // A layered window shows the content it was given, not what is painted.
    if (!FLayered) {
      for (const TGraphicControl* control : FControls) {
        control->Paint(paint.get(), client);
      }
    }
  }
  if (OnPaintDone) {
    OnPaintDone();
  }
}

void TForm::DispatchTimer(UINT_PTR id) const {
  const auto timer = std::ranges::find_if(FTimers, [id](const TTimer* t) { return t->Id() == id; });
  if (timer != FTimers.end()) {
    (*timer)->Tick();
  }
}

void TForm::PostNotification(WPARAM code, LPARAM detail) const {
  ::PostMessageW(Handle(), kNotificationMessage, code, detail);
}

void TForm::SetCaption(const std::u16string& caption) {
  ::SetWindowTextW(Handle(), reinterpret_cast<const wchar_t*>(caption.c_str()));
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  const LONG_PTR border = BorderStyles(style);
  const LONG_PTR current = ::GetWindowLongPtrW(Handle(), GWL_STYLE);
  if ((current & kBorderStyles) == border) {
    return;
  }
  ::SetWindowLongPtrW(Handle(), GWL_STYLE, (current & ~kBorderStyles) | border);
  ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetFormStyle(TFormStyle style) {
  const bool topmost = (::GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  if (topmost == (style == fsStayOnTop)) {
    FPendingStyle.reset();
    return;
  }
  // As with the size, the first showing applies it in its one move.
  if (!FShown) {
    FPendingStyle = style;
    return;
  }
  ::SetWindowPos(Handle(), style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

int TForm::Width() const {
  if (FPendingSize) {
    return FPendingSize->cx;
  }
  const RECT rect = WindowRect(Handle());
  return rect.right - rect.left;
}

int TForm::Height() const {
  if (FPendingSize) {
    return FPendingSize->cy;
  }
  const RECT rect = WindowRect(Handle());
  return rect.bottom - rect.top;
}

void TForm::SetWidth(int width) {
  Resize(width, Height());
}

void TForm::SetHeight(int height) {
  Resize(Width(), height);
}

void TForm::SetClientSize(int width, int height) {
  // The frame's share of the outer size does not depend on the size.
  RECT client{};
  ::GetClientRect(Handle(), &client);
  const RECT outer = WindowRect(Handle());
  Resize(outer.right - outer.left - client.right + width, outer.bottom - outer.top - client.bottom + height);
}

void TForm::Resize(int width, int height) {
  // Until the first showing the size is only noted: each move or resize of a window costs a round
  // trip to the window system, and the showing places and sizes the window in one.
  if (!FShown) {
    FPendingSize = SIZE{width, height};
    return;
  }
  ::SetWindowPos(Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TForm::ScaleToScreen(int length, int pixelsPerInch) {
  constexpr int kDesignPixelsPerInch = 96;
  return pixelsPerInch > 0 ? ::MulDiv(length, pixelsPerInch, kDesignPixelsPerInch) : length;
}

int TForm::ScreenPixelsPerInch(std::optional<HMONITOR> monitor) {
  if (monitor) {
    if (const std::optional<int> pixelsPerInch = MonitorPixelsPerInch(*monitor)) {
      return *pixelsPerInch;
    }
  }
  // Where the system tells it directly (Windows 10 from 1607 on) the same figure comes without a
  // device context, which under Wine costs a thread its own connection to the X server.
  using TGetDpiForSystem = UINT(WINAPI*)();
  static const auto getDpiForSystem = reinterpret_cast<TGetDpiForSystem>(
      reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForSystem")));
  if (getDpiForSystem != nullptr) {
    return static_cast<int>(getDpiForSystem());
  }
  const platform::TWindowDc screen;
  return ::GetDeviceCaps(screen.get(), LOGPIXELSY);
}

void TForm::Show(int showCommand) {
  const bool shownByPlacing = !FShown && showCommand == SW_SHOWNORMAL;
  if (!FShown) {
    PlaceForFirstShowing(shownByPlacing);
  }
  FShown = true;
  if (!shownByPlacing) {
    ::ShowWindow(Handle(), showCommand);
  }
  if (OnShowWindowDone) {
    OnShowWindowDone();
  }
}

void TForm::PlaceForFirstShowing(bool show) {
  const bool centre = FPosition == poScreenCenter;
  if (!centre && !FPendingSize && !FPendingStyle && !show) {
    return;
  }
  const int width = Width();
  const int height = Height();
  int left = 0;
  int top = 0;
  if (centre) {
    const RECT display = DisplayArea(FCentreMonitor);
    left = platform::CentredOnDisplay(display.left, display.right - display.left, width,
                                      ::GetSystemMetrics(SM_XVIRTUALSCREEN));
    top = platform::CentredOnDisplay(display.top, display.bottom - display.top, height,
                                     ::GetSystemMetrics(SM_YVIRTUALSCREEN));
  }
  UINT flags = show ? SWP_SHOWWINDOW : SWP_NOACTIVATE;
  flags |= centre ? 0 : SWP_NOMOVE;
  flags |= FPendingSize ? 0 : SWP_NOSIZE;
  flags |= FPendingStyle ? 0 : SWP_NOZORDER;
  const HWND insertAfter = FPendingStyle == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST;
  FPendingSize.reset();
  FPendingStyle.reset();
  ::SetWindowPos(Handle(), insertAfter, left, top, width, height, flags);
}

void TForm::Close() {
  if (Application().IsMainForm(*this)) {
    Application().Terminate();
  } else {
    ::ShowWindow(Handle(), SW_HIDE);
  }
}

void TForm::Hide() {
  ::ShowWindow(Handle(), SW_HIDE);
}

void TForm::Invalidate() const {
  ::InvalidateRect(Handle(), nullptr, FALSE);
}

void TForm::Repaint() const {
  ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TForm::SetLayeredPicture(const TPictureBitmap& picture) {
  const LONG_PTR exStyle = ::GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
  ::SetWindowLongPtrW(Handle(), GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  const platform::TUniqueMemoryDc memory(::CreateCompatibleDC(nullptr));
  const platform::TSelection selection(memory.get(), picture.Bitmap.get());
  SIZE size{picture.Width, picture.Height};
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, FOpacity, AC_SRC_ALPHA};
  if (!::UpdateLayeredWindow(Handle(), nullptr, nullptr, &size, memory.get(), &source, 0, &blend,
                             ULW_ALPHA)) {
    throw platform::EOutOfResources(platform::TMessage{platform::TMessageId::CannotShowPicture, {}});
  }
  FLayered = true;
}

void TForm::SetOpacity(std::uint8_t opacity) {
  FOpacity = opacity;
  if (FLayered) {
    // The picture given stays; only its blending with what lies beneath changes.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(Handle(), nullptr, nullptr, nullptr, nullptr, nullptr, 0, &blend, ULW_ALPHA);
    return;
  }
  if (!std::exchange(FOpacityLayered, true)) {
    ::SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ::GetWindowLongPtrW(Handle(), GWL_EXSTYLE) | WS_EX_LAYERED);
  }
  ::SetLayeredWindowAttributes(Handle(), 0, opacity, LWA_ALPHA);
}

void TForm::SetClickThrough() {
  ::SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ::GetWindowLongPtrW(Handle(), GWL_EXSTYLE) | WS_EX_TRANSPARENT);
}

int TForm::DisplayRefreshRate() const {
  MONITORINFOEXW monitor{};
  monitor.cbSize = sizeof(monitor);
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  // 0 and 1 stand for the hardware's default rate.
  const HMONITOR shownOn =
      FCentreMonitor ? *FCentreMonitor : ::MonitorFromWindow(Handle(), MONITOR_DEFAULTTOPRIMARY);
  if (::GetMonitorInfoW(shownOn, &monitor) &&
      ::EnumDisplaySettingsW(monitor.szDevice, ENUM_CURRENT_SETTINGS, &mode) && mode.dmDisplayFrequency > 1) {
    return static_cast<int>(mode.dmDisplayFrequency);
  }
  constexpr int kUsualRefreshRate = 60;
  return kUsualRefreshRate;
}

bool TForm::DoCreate() {
  if (!OnCreate) {
    return true;
  }
  try {
    OnCreate();
  } catch (...) {
    Application().HandleException();
    return false;
  }
  return true;
}

void TForm::InsertControl(const TGraphicControl& control) {
  FControls.push_back(&control);
}

void TForm::RemoveControl(const TGraphicControl& control) {
  std::erase(FControls, &control);
}

void TForm::InsertTimer(TTimer& timer) {
  FTimers.push_back(&timer);
}

void TForm::RemoveTimer(TTimer& timer) {
  std::erase(FTimers, &timer);
}

} // namespace gui
