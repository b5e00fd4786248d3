// The windows other programs make or show, kept until the watch takes them.
#include "launcher/watch/WindowsTold.h"

#include <utility>

namespace launcher::watch {

TWindowsTold::TWindowsTold()
    : FEvents([this](HWND window) {
        if (FHandler) {
          FHandler(window);
          return;
        }
        try {
          FKept.push_back(window);
        } catch (...) {
          // Out of memory: the watch's first look, at every window, still finds one that shows.
        }
      }) {}

std::vector<HWND> TWindowsTold::HandOn(std::function<void(HWND window)> handler) {
  FHandler = std::move(handler);
  return std::exchange(FKept, {});
}

} // namespace launcher::watch
