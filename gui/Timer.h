// The timer component of a form.
#pragma once

#include "gui/Form.h"

#include <functional>

namespace gui {

// A system timer on its form's window. While enabled, with an interval and a handler, ticks arrive
// through the message loop; every change of the flag or the interval restarts the system timer.
class TTimer {
public:
  explicit TTimer(TForm& owner);
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  void SetEnabled(bool enabled);
  void SetInterval(unsigned milliseconds);
  void SetOnTimer(std::function<void()> handler);

private:
  friend class TForm;

  UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(this); }
  // The boundary of the tick event: an error raised by the handler goes to the error box.
  void Tick() const noexcept;
  // Throws EOutOfResources when the system grants no timer.
  void UpdateTimer();

  TForm& FOwner;
  bool FEnabled = true;
  unsigned FInterval = 1000;
  std::function<void()> FOnTimer;
};

} // namespace gui
