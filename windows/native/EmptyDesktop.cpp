#include "windows/SimulatedDesktop.h"
#include "windows/WindowSystem.h"

// Natively there is no window system; the snapshot sees a desktop without windows.
TWindowSystem& DefaultWindowSystem() {
  static TSimulatedDesktop empty;
  return empty;
}
