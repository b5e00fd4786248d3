// The window system on POSIX systems: a desktop without windows.
#include "windows/SimulatedDesktop.h"
#include "windows/WindowSystem.h"

namespace windows {

// Natively there is no window system; the snapshot sees a desktop without windows.
TWindowSystem& DefaultWindowSystem() {
  static TSimulatedDesktop empty;
  return empty;
}

} // namespace windows
