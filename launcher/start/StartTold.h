// The end of a start told to one listener, whichever comes first.
#pragma once

#include <atomic>
#include <functional>

namespace launcher::start {

// The end of a start begun before there was anyone to tell: whoever is to be told is told once,
// whether the start ends before it asks to be told or after.
class TStartTold {
public:
  // On the start's thread, once the start has ended.
  void Done();
  // Once only; the action runs at once when the start has ended, otherwise on the start's thread.
  void TellTo(std::function<void()> tell);

private:
  enum TFirst { fNeither, fDone, fAsked };
  // Whichever of the two comes second sees the other's mark and tells; the action is set before the
  // ask's mark, so the end sees it once it sees the mark.
  std::atomic<TFirst> FFirst = fNeither;
  std::function<void()> FTell;
};

} // namespace launcher::start
