// The windows other programs make or show, told from the moment the object is made: kept until the
// watch asks for them, then handed on as they come.
#pragma once

#include "gui/WindowEvents.h"

#include <windows.h>

#include <functional>
#include <vector>

namespace launcher::watch {

// Made on the thread whose message loop the events come through, before the program is resumed, so
// that no window the program makes goes untold however long the splash takes to be made: the events
// wait in that thread's queue meanwhile and are kept here once it takes them.
class TWindowsTold {
public:
  TWindowsTold();
  TWindowsTold(const TWindowsTold&) = delete;
  TWindowsTold& operator=(const TWindowsTold&) = delete;

  // Once only: the windows told of so far, oldest first; each one told of later goes to the handler.
  // The handler must not throw.
  std::vector<HWND> HandOn(std::function<void(HWND window)> handler);

private:
  std::vector<HWND> FKept;
  std::function<void(HWND window)> FHandler;
  // Declared last: it tells the members above.
  gui::TWindowEvents FEvents;
};

} // namespace launcher::watch
