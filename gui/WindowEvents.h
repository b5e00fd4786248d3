// Other programs' windows as they are created or shown, told through the message loop.
#pragma once

#include <windows.h>

#include <functional>

namespace gui {

// Tells the thread that makes it, through its message loop, of every window that another program
// creates or shows: the system's window events, taken out of context, so that nothing is loaded into
// the other programs. A window created visible may be told as created only (Wine tells no showing of
// it). One object a thread at a time; the handler must not throw.
class TWindowEvents {
public:
  using THandler = std::function<void(HWND window)>;

  // Without the hooks (the system refused one), nothing is told.
  explicit TWindowEvents(THandler handler);
  ~TWindowEvents();
  TWindowEvents(const TWindowEvents&) = delete;
  TWindowEvents& operator=(const TWindowEvents&) = delete;

  bool Hooked() const { return FCreateHook != nullptr && FShowHook != nullptr; }

private:
  static void CALLBACK Told(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                            DWORD thread, DWORD time);

  THandler FHandler;
  // One hook an event: the range between them holds events the watch has no use for (a window's
  // destruction among them), which would each wake it.
  HWINEVENTHOOK FCreateHook;
  HWINEVENTHOOK FShowHook;
};

} // namespace gui
