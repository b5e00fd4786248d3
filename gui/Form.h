// The form, a top-level window with its controls and timers, and the controls it draws.
#pragma once

#include "gui/Picture.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gui {

class TTimer;

enum TFormBorderStyle { bsNone, bsSizeable };
enum TPosition { poDesigned, poScreenCenter };
enum TFormStyle { fsNormal, fsStayOnTop };

// A windowless control drawn by its form, aligned to fill the form's client area.
class TGraphicControl {
public:
  virtual void Paint(HDC dc, const RECT& clientRect) const = 0;

protected:
  ~TGraphicControl() = default;
};

// A top-level window. The window exists, hidden, from construction on; its controls draw the
// whole client area, the form itself draws nothing.
class TForm {
public:
  // The window class is registered under the given name on first use. The window is made with the
  // form's designed border style, so that a borderless form never carries a frame.
  explicit TForm(const std::wstring& className, TFormBorderStyle borderStyle = bsSizeable);
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  HWND Handle() const { return FHandle.get(); }

  // The creation event, run once the form and its components are built.
  std::function<void()> OnCreate;
  // Run for the main form once its first showing is done and painted: when the message queue first
  // runs dry after it. An error it raises goes to the error box.
  std::function<void()> OnShown;
  // Asked when the system or the user closes the window (its close box, Alt+F4, a close message):
  // the form closes only when it answers true. Without it the form always closes.
  std::function<bool()> OnCloseQuery;
  // Run when the user's session ends (log off, shut down), before the system ends the program.
  std::function<void()> OnEndSession;
  // Run after ShowWindow returns, at each showing, and after each painting: where a program notes its
  // way to the screen. They must not throw.
  std::function<void()> OnShowWindowDone;
  std::function<void()> OnPaintDone;
  // Runs, from the form's message loop, each notification posted to the form; an error it raises
  // goes to the error box.
  std::function<void(WPARAM code, LPARAM detail)> OnNotification;
  // Answers each WM_COPYDATA another program sends: what its dwData names, its lpData and its cbData,
  // as the sender gave them (the pointer may be null, the bytes anything). True when the form took the
  // message. Without it every such message is refused.
  std::function<bool(ULONG_PTR kind, const void* data, DWORD bytes)> OnCopyData;

  // Safe from any thread: the notification waits in the form's message queue.
  void PostNotification(WPARAM code, LPARAM detail = 0) const;

  void SetCaption(const std::u16string& caption);
  void SetBorderStyle(TFormBorderStyle style);
  void SetPosition(TPosition position) { FPosition = position; }
  // The display a centred form is centred on; without one (or when it is no display) the primary one.
  void SetCentreMonitor(std::optional<HMONITOR> monitor) { FCentreMonitor = monitor; }
  void SetFormStyle(TFormStyle style);

  // The outer size in pixels.
  int Width() const;
  int Height() const;
  void SetWidth(int width);
  void SetHeight(int height);
  void SetClientSize(int width, int height);

  // A length given for 96 pixels per inch, in pixels of a display of the given density.
  static int ScaleToScreen(int length, int pixelsPerInch);
  // A display's pixels per inch: the given monitor's, or the primary display's (for a program aware
  // of each display's) without one or where the system cannot tell a monitor's.
  static int ScreenPixelsPerInch(std::optional<HMONITOR> monitor = std::nullopt);

  // Shows the window; the first showing also places it as the position asks. The first showing with
  // SW_SHOWNORMAL is done by the placing move itself: a program's first ShowWindow may take the show
  // command of its start-up record (a shortcut's "Maximized") in place of the one given.
  void Show(int showCommand);

  // For the main form a terminate request of the application; any other form is hidden.
  void Close();
  void Hide();

  void Invalidate() const;
  // Painted again now, not once the queue runs dry.
  void Repaint() const;

  // Makes the window a layered one that shows the premultiplied picture with its per-pixel alpha, at
  // the picture's size: where the picture is transparent the screen shows what lies beneath, and
  // clicks go there; translucent pixels blend with it. Given before the first showing, which shows
  // this content; the controls draw nothing from then on. Given again, the window shows the new
  // content at the opacity it has. Throws EOutOfResources when the system refuses the content.
  void SetLayeredPicture(const TPictureBitmap& picture);

  // The opacity of the whole window, 0 (nothing seen) to 255, over whatever it shows: a layered
  // picture keeps its own transparency beneath it. A window without a layered picture becomes layered.
  void SetOpacity(std::uint8_t opacity);
  // Clicks on a layered window (a picture or an opacity of its own) go to what lies beneath it.
  void SetClickThrough();
  // The frames per second of the display the window is centred on, or is on; 60 where the system does
  // not tell.
  int DisplayRefreshRate() const;

  // Runs the creation event; an error it raises goes to the application's error box. False when the
  // event raised one.
  bool DoCreate();

  void InsertControl(const TGraphicControl& control);
  void RemoveControl(const TGraphicControl& control);
  void InsertTimer(TTimer& timer);
  void RemoveTimer(TTimer& timer);

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HWND window) const;
  void DispatchTimer(UINT_PTR id) const;
  // Sizes the window and sets its place among topmost windows as noted so far, and places it as the
  // position asks, in one move; with show, that move also shows it.
  void PlaceForFirstShowing(bool show);
  void Resize(int width, int height);

  platform::TUniqueWindow FHandle;
  TPosition FPosition = poDesigned;
  std::optional<HMONITOR> FCentreMonitor;
  bool FShown = false;
  // The outer size and the form style noted before the first showing, which applies them.
  std::optional<SIZE> FPendingSize;
  std::optional<TFormStyle> FPendingStyle;
  // Set once the window shows a layered picture.
  bool FLayered = false;
  // Set once the window has an opacity of its own over what it paints.
  bool FOpacityLayered = false;
  std::uint8_t FOpacity = 255;
  std::vector<const TGraphicControl*> FControls;
  std::vector<TTimer*> FTimers;
};

} // namespace gui
