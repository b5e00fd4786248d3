#pragma once

#include "platform/Errors.h"
#include "platform/FilePath.h"

#include <memory>
#include <string>

namespace platform {

// How long an edit waits for another edit of the same file to let go of it.
inline constexpr unsigned kEditHoldWaitMs = 10000;

// Another edit held the file for longer than an edit waits.
class EFileInUse : public EFCreateError {
public:
  using EFCreateError::EFCreateError;
};

// The wait as its message says it: "10 seconds".
inline std::string WaitText(unsigned waitMs) {
  return waitMs % 1000 == 0 ? std::to_string(waitMs / 1000) + " seconds" : std::to_string(waitMs) + " ms";
}

// An edit's hold on a file, from its read to the save that replaces it. A second hold of the same file,
// by this process or another, waits until the first is let go, for at most waitMs, then throws
// EFileInUse; once it has the file, the name names the file the first edit saved. Only holds wait for
// each other: the file stays open to every program, and a reader that takes no hold is never held up.
//
// On Windows the hold is a mutex in the system's global namespace named after the file as the system
// knows it (its volume and its stored name, whatever drive letter, short name or link led to it), so
// that edits from every session of the machine meet, and the file itself stays free for the save's
// rename; an edit that ends without letting go leaves the mutex to the next. Natively it is flock on a
// descriptor of the file, taken again when the name has come to name another file meanwhile; a
// missing file is held by nothing there, and its save creates it only while it is still missing
// (skCreateNew).
class TFileEditHold {
public:
  explicit TFileEditHold(const TFilePath& path, unsigned waitMs = kEditHoldWaitMs);
  TFileEditHold(const TFileEditHold&) = delete;
  TFileEditHold& operator=(const TFileEditHold&) = delete;
  ~TFileEditHold();

private:
  struct THeld;
  std::unique_ptr<THeld> FHeld;
};

} // namespace platform
