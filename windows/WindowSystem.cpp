// The window system installed for a scope, and the one that serves when none is.
#include "windows/WindowSystem.h"

namespace windows {

namespace {

// Null while the platform's own system serves.
TWindowSystem* InstalledWindowSystem = nullptr;

} // namespace

TWindowSystem& CurrentWindowSystem() {
  return InstalledWindowSystem != nullptr ? *InstalledWindowSystem : DefaultWindowSystem();
}

TWindowSystemScope::TWindowSystemScope(TWindowSystem& system) : FPrevious(InstalledWindowSystem) {
  InstalledWindowSystem = &system;
}

TWindowSystemScope::~TWindowSystemScope() {
  InstalledWindowSystem = FPrevious;
}

} // namespace windows
