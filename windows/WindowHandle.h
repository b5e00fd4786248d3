// A window handle as the snapshot keeps it, and the enumeration callback's form.
#pragma once

#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#endif

namespace windows {

// A window handle as the snapshot keeps it: an opaque value of pointer width, compared only for
// equality. On Windows it holds an HWND bit for bit (32 bits on i686, 64 on x86_64); natively it is
// whatever number the simulated desktop hands out.
using TWindowHandle = std::uintptr_t;

#ifdef _WIN32
static_assert(sizeof(TWindowHandle) == sizeof(HWND), "a handle must hold an HWND unchanged");
#endif

// The enumeration callback in the window system's own form. On Windows this is WNDENUMPROC exactly,
// so the real EnumWindows / EnumChildWindows call the callbacks directly (__stdcall on i686).
#ifdef _WIN32
using TEnumWindow = HWND;
using TEnumValue = LPARAM;
using TEnumAnswer = BOOL;
using TEnumProc = WNDENUMPROC;
#define ENUMWIN_CALLBACK CALLBACK
#else
using TEnumWindow = TWindowHandle;
using TEnumValue = std::intptr_t;
using TEnumAnswer = int;
using TEnumProc = TEnumAnswer (*)(TEnumWindow, TEnumValue);
#define ENUMWIN_CALLBACK
#endif

// A callback's answer: nonzero continues the enumeration, zero ends it.
inline constexpr TEnumAnswer EnumContinue = 1;
inline constexpr TEnumAnswer EnumStop = 0;

#ifdef _WIN32
inline TWindowHandle HandleOf(TEnumWindow window) {
  return reinterpret_cast<TWindowHandle>(window);
}
inline TEnumWindow EnumWindowOf(TWindowHandle handle) {
  return reinterpret_cast<TEnumWindow>(handle);
}
#else
inline TWindowHandle HandleOf(TEnumWindow window) {
  return window;
}
inline TEnumWindow EnumWindowOf(TWindowHandle handle) {
  return handle;
}
#endif

} // namespace windows
