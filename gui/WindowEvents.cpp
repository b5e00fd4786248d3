// The hooks of the system's window events, and the handing of their events to the thread's object.
#include "gui/WindowEvents.h"

namespace gui {

namespace {

constexpr DWORD kOutOfContext = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;

// The system's callback carries no data of the caller's; events taken out of context arrive on the
// thread that set the hook, so that thread's object is the one told.
thread_local TWindowEvents::THandler* tHandler = nullptr;

} // namespace

TWindowEvents::TWindowEvents(THandler handler)
    : FHandler(std::move(handler)), FCreateHook(::SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE,
                                                                  nullptr, Told, 0, 0, kOutOfContext)),
      FShowHook(::SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_SHOW, nullptr, Told, 0, 0, kOutOfContext)) {
  if (Hooked()) {
    tHandler = &FHandler;
  }
}

TWindowEvents::~TWindowEvents() {
  for (const HWINEVENTHOOK hook : {FCreateHook, FShowHook}) {
    if (hook != nullptr) {
      ::UnhookWinEvent(hook);
    }
  }
  if (Hooked()) {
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

} // namespace gui
