// The baseline: a program that does nothing but show one window of the splash's kind (borderless,
// topmost, with a taskbar button, centred, the size of the sample picture) painted in one colour,
// until it is closed. Given a standard output, it writes there, at exit, when its entry point was
// reached ("entry" and the system time in 100 ns units).
#include "Probe.h"

#include <windows.h>

#include <cstdio>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 300;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

void WriteEntry(startup::SystemTicks entry) {
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) {
    return;
  }
  char line[64];
  const int length = std::snprintf(line, sizeof(line), "entry %llu\r\n", entry);
  DWORD written = 0;
  ::WriteFile(output, line, static_cast<DWORD>(length), &written, nullptr);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const startup::SystemTicks entry = startup::PreciseSystemTicks();
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = ::CreateSolidBrush(startup::kMinimalWindowColour);
  windowClass.lpszClassName = L"MinimalWindow";
  ::RegisterClassW(&windowClass);
  ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_APPWINDOW, L"MinimalWindow", L"MinimalWindow",
                    WS_POPUP | WS_VISIBLE, (::GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2,
                    (::GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2, kWidth, kHeight, nullptr, nullptr,
                    instance, nullptr);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::DispatchMessageW(&message);
  }
  WriteEntry(entry);
  return 0;
}
