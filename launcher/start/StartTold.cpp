// The end of a start, told once to whoever asks, before or after it ends.
#include "launcher/start/StartTold.h"

#include <utility>

namespace launcher::start {

void TStartTold::Done() {
  if (FFirst.exchange(fDone) == fAsked) {
    FTell();
  }
}

void TStartTold::TellTo(std::function<void()> tell) {
  FTell = std::move(tell);
  if (FFirst.exchange(fAsked) == fDone) {
    FTell();
  }
}

} // namespace launcher::start
