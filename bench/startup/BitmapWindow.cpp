// The floor at the picture's size: a program that shows a ready bitmap of WIDTH x HEIGHT pixels (made in
// memory before its window, in the minimal program's colour: nothing read or decoded) in one window
// of the splash's kind (borderless, topmost, with a taskbar button, centred, aware of the display's
// pixels per inch like the launcher), drawn pixel for pixel, until it is closed. So putting the
// picture's pixels on the screen costs it what it costs the launcher. Given a standard output, it
// writes there, at exit, when its entry point was reached ("entry" and the system time in 100 ns units).
// Usage: startup_bitmap_window WIDTH HEIGHT
#include "Probe.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct ReadyPicture {
  HBITMAP bitmap;
  int width;
  int height;
};

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  const auto* picture = reinterpret_cast<const ReadyPicture*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
  case WM_ERASEBKGND:
    return 1;
  case WM_PAINT: {
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(window, &paint);
    const HDC memory = ::CreateCompatibleDC(dc);
    const HGDIOBJ previous = ::SelectObject(memory, picture->bitmap);
    ::BitBlt(dc, 0, 0, picture->width, picture->height, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    ::EndPaint(window, &paint);
    return 0;
  }
  case WM_DESTROY:
    ::PostQuitMessage(0);
    return 0;
  default:
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

// A top-down 32-bit DIB section in one colour, as the launcher's decoder fills one.
HBITMAP ReadyBitmap(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP made = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const DWORD pixel = (DWORD{GetRValue(startup::kMinimalWindowColour)} << 16) |
                      (DWORD{GetGValue(startup::kMinimalWindowColour)} << 8) |
                      GetBValue(startup::kMinimalWindowColour);
  auto* pixels = static_cast<DWORD*>(bits);
  for (int i = 0; i < width * height; ++i) {
    pixels[i] = pixel;
  }
  return made;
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
  if (__argc < 3) {
    return 2;
  }
  const int width = std::atoi(__argv[1]);
  const int height = std::atoi(__argv[2]);
  ReadyPicture picture{ReadyBitmap(width, height), width, height};
  if (picture.bitmap == nullptr) {
    return 1;
  }
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"BitmapWindow";
  ::RegisterClassW(&windowClass);
  ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_APPWINDOW, L"BitmapWindow", L"BitmapWindow", WS_POPUP | WS_VISIBLE,
                    (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                    (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr, instance,
                    &picture);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::DispatchMessageW(&message);
  }
  ::DeleteObject(picture.bitmap);
  WriteEntry(entry);
  return 0;
}
