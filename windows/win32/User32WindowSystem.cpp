// The window system on Windows: user32.
#include "windows/WindowSystem.h"

#include <windows.h>

namespace windows {

namespace {

HWND ToHwnd(TWindowHandle window) {
  return reinterpret_cast<HWND>(window);
}

// The real user32 operations; their results beyond what the interface promises are not needed.
class TUser32WindowSystem final : public TWindowSystem {
public:
  void EnumWindows(TEnumProc Proc, TEnumValue Value) noexcept override { ::EnumWindows(Proc, Value); }

  void EnumChildWindows(TWindowHandle Parent, TEnumProc Proc, TEnumValue Value) noexcept override {
    ::EnumChildWindows(ToHwnd(Parent), Proc, Value);
  }

  void GetClassNameA(TWindowHandle Window, char* Buffer, int Capacity) override {
    ::GetClassNameA(ToHwnd(Window), Buffer, Capacity);
  }

  bool IsWindowVisible(TWindowHandle Window) override { return ::IsWindowVisible(ToHwnd(Window)) != FALSE; }

  void GetWindowThreadProcessId(TWindowHandle Window, std::uint32_t& ProcessId) override {
    DWORD processId = ProcessId;
    ::GetWindowThreadProcessId(ToHwnd(Window), &processId);
    ProcessId = processId;
  }
};

} // namespace

TWindowSystem& DefaultWindowSystem() {
  static TUser32WindowSystem user32;
  return user32;
}

} // namespace windows
