// The window-system operations the snapshot relies on, behind a seam tests can script.
#pragma once

#include "windows/WindowHandle.h"

#include <cstdint>

namespace windows {

// The five window-system operations the snapshot relies on. On Windows the default is user32 itself;
// natively it is a desktop without windows. Tests install a TSimulatedDesktop
// (windows/SimulatedDesktop.h) for the lifetime of a TWindowSystemScope:
//
//   TSimulatedDesktop desktop;
//   const TWindowHandle top = desktop.AddWindow(0, "TMainForm", true, 42);
//   const TWindowSystemScope scope(desktop);   // EnumerateWindows and TWinInfo now see `desktop`
//   ...                                        // the previous system is back when `scope` ends
class TWindowSystem {
public:
  virtual ~TWindowSystem() = default;

  // Calls Proc(window, Value) for each top-level window, on this thread, before returning; stops when
  // Proc answers EnumStop. Callbacks must not throw: no exception may unwind through user32.
  virtual void EnumWindows(TEnumProc Proc, TEnumValue Value) noexcept = 0;
  // Likewise for every descendant of Parent, children before their own descendants. May be nested
  // inside a callback of either enumeration.
  virtual void EnumChildWindows(TWindowHandle Parent, TEnumProc Proc, TEnumValue Value) noexcept = 0;
  // Writes the class name into Buffer, NUL-terminated and cut to Capacity - 1 bytes; writes nothing
  // for a window that does not exist.
  virtual void GetClassNameA(TWindowHandle Window, char* Buffer, int Capacity) = 0;
  // True when the window and all its ancestors carry the visible style; false for a window that does
  // not exist.
  virtual bool IsWindowVisible(TWindowHandle Window) = 0;
  // Stores the id of the process that created the window; leaves ProcessId alone when the window does
  // not exist.
  virtual void GetWindowThreadProcessId(TWindowHandle Window, std::uint32_t& ProcessId) = 0;

protected:
  TWindowSystem() = default;
  TWindowSystem(const TWindowSystem&) = default;
  TWindowSystem& operator=(const TWindowSystem&) = default;
};

// The installed system, or the default one when none is installed.
TWindowSystem& CurrentWindowSystem();

// The platform's own window system: user32 on Windows, an empty desktop natively.
TWindowSystem& DefaultWindowSystem();

// Installs a window system for its lifetime and then restores the one it replaced. Scopes nest.
class TWindowSystemScope {
public:
  explicit TWindowSystemScope(TWindowSystem& system);
  ~TWindowSystemScope();
  TWindowSystemScope(const TWindowSystemScope&) = delete;
  TWindowSystemScope& operator=(const TWindowSystemScope&) = delete;

private:
  TWindowSystem* FPrevious;
};

} // namespace windows
