#include "gui/WindowEvents.h"

namespace platform {

namespace {

// The system's callback carries no data of the caller's; events taken out of context arrive on the
// thread that set the hook, so that thread's object is the one told.
thread_local TWindowEvents::THandler* tHandler = nullptr;

} // namespace

TWindowEvents::TWindowEvents(THandler handler)
    : FHandler(std::move(handler)),
      FHook(::SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW, nullptr, Told, 0, 0,
                              WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS)) {
  if (FHook != nullptr) {
    tHandler = &FHandler;
  }
}

TWindowEvents::~TWindowEvents() {
  if (FHook != nullptr) {
    ::UnhookWinEvent(FHook);
    tHandler = nullptr;
  }
}

void CALLBACK TWindowEvents::Told(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                                  DWORD) {
  if ((event == EVENT_OBJECT_CREATE || event == EVENT_OBJECT_SHOW) && object == OBJID_WINDOW &&
      child == CHILDID_SELF && window != nullptr && tHandler != nullptr) {
    (*tHandler)(window);
  }
}

} // namespace platform
