#pragma once

#include <windows.h>

#include <optional>

namespace platform {

class TForm;

// A pixel a window shows, in its client area's coordinates, and the colour it shows there.
struct TShownPixel {
  POINT Point;
  COLORREF Colour;
};

// Whether the screen shows what the window holds, judged at one point: the centre of the part of its
// client area that lies on the screen. A window that shows nothing there (hidden, minimized, of no
// size, off the screen, or clipped away at that point where the desktop is not composed) counts as
// shown: there is nothing to wait for.
bool ScreenShowsWindow(HWND window);

// The same for a window whose own device context does not hold what it shows (a layered window
// given its content whole): judged at a pixel it is known to show.
bool ScreenShowsPixel(HWND window, const TShownPixel& pixel);

// Waits, a call at a time, until a window's painting is on the screen. Windows says when a window
// has painted, not when the screen shows it: the compositor presents the drawing at its next frame,
// and under Wine the X server and the window manager map and draw the window on their own time. So
// each call hands the drawing on and looks at the screen, and never waits itself: the caller lets
// messages run between calls. Waiting for the compositor's next frame (DwmFlush) is left out on
// purpose, since with the session locked or the displays off that frame may never come. After a
// fifth of a second the wait gives up, so that a screen that cannot be read back exactly (a colour
// profile, say, or another topmost window over that point) delays nothing longer.
class TOnScreenWait {
public:
  // True once the screen shows the window or the wait has run out; the first call starts the wait.
  bool Reached(const TForm& form);

  // How long to let messages run between two looks at the screen.
  static constexpr DWORD kRecheckMs = 5;

private:
  static constexpr ULONGLONG kLongestWaitMs = 200;

  std::optional<ULONGLONG> FDeadline;
};

} // namespace platform
