// The timer over the system's timer on its form's window.
#include "gui/Timer.h"

#include "gui/Application.h"
#include "platform/Errors.h"

namespace gui {

TTimer::TTimer(TForm& owner) : FOwner(owner) {
  FOwner.InsertTimer(*this);
}

TTimer::~TTimer() {
  ::KillTimer(FOwner.Handle(), Id());
  FOwner.RemoveTimer(*this);
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled != FEnabled) {
    FEnabled = enabled;
    UpdateTimer();
  }
}

void TTimer::SetInterval(unsigned milliseconds) {
  if (milliseconds != FInterval) {
    FInterval = milliseconds;
    UpdateTimer();
  }
}

void TTimer::SetOnTimer(std::function<void()> handler) {
  FOnTimer = std::move(handler);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  ::KillTimer(FOwner.Handle(), Id());
  if (FEnabled && FInterval != 0 && FOnTimer) {
    if (::SetTimer(FOwner.Handle(), Id(), FInterval, nullptr) == 0) {
      throw platform::EOutOfResources(platform::TMessage{platform::TMessageId::NoTimers, {}});
    }
  }
}

void TTimer::Tick() const noexcept {
  try {
    if (FOnTimer) {
      FOnTimer();
    }
  } catch (...) {
    Application().HandleException();
  }
}

} // namespace gui
