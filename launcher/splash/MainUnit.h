// The splash window, TSplashForm.
#pragma once

#include "gui/Form.h"
#include "gui/Image.h"
#include "gui/Picture.h"
#include "gui/Timer.h"
#include "launcher/splash/ProgramWatch.h"
#include "launcher/splash/SplashLifetime.h"
#include "launcher/splash/SplashPicture.h"
#include "launcher/splash/SplashShowing.h"
#include "launcher/splash/SplashStatus.h"
#include "launcher/start/EntryStart.h"
#include "launcher/start/TargetFile.h"
#include "platform/win32/StartupRecord.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace launcher::splash {

// The splash window: shows splash.png while the program named in the settings starts, with the status
// line and progress the program sends it, and closes once the watch says a window of the program
// shows (unless the settings wait for the program's ready), once the program says it is ready, nothing
// of it runs any more, or the age limit has passed, having shown its minimum time and faded out as the
// settings ask. When the program is started
// and when the launcher ends is TSplashLifetime's.
class TSplashForm final : public gui::TForm, private TProgramWatchListener, private TSplashLifetimeActions {
public:
  // What the entry found, with the program's start under way where it names one; the launcher's
  // start-up record goes on to the program; the splash is centred on the monitor, at the density, that
  // the shell started the launcher on.
  TSplashForm(std::optional<TSplashPictureRead> picture, start::TEntryFindings entry,
              platform::TStartupRecord startup, std::optional<HMONITOR> monitor, int pixelsPerInch);

private:
  bool ProgramStarted() override;
  void ProgramNotStarted(const std::optional<std::u16string>& failure) override;
  void SplashDone() override;
  void BeginStart() override;
  void HideSplash() override;
  void End() override;

  void FormCreate();
  // Once the splash is drawn: the start begins, and a picture's error is said while it goes on.
  void FormShown();
  // The picture read on the worker, where one is read. One that cannot be read or decoded is said in
  // the error box once the program's start has begun: a picture is no reason to keep the user from the
  // program.
  std::optional<TSplashPicture> TakePicture();
  // Sizes the window to the picture, or to nothing without one (or when it cannot be shown: said in
  // the error box as above); what the program said before is in its first frame.
  void ShowPicture(std::optional<TSplashPicture> picture);
  // A message another program sent (WM_COPYDATA): true when the splash took it.
  bool MessageSent(ULONG_PTR kind, const void* data, DWORD bytes);
  // The status and progress drawn again over the picture, on the screen at once; false where the
  // system could not draw them.
  bool DrawStatus();
  // The settings read at the entry, or read now where the file came late or named no program yet;
  // false, having said so and ended the launcher, when there is no settings file.
  bool LoadSettings();
  // Says why nothing can be started and ends the launcher; nothing said ends it silently.
  void ReportAndEnd(const std::optional<std::u16string>& message);
  void Timer1Timer();
  // The opacity due now, and the close once the splash has shown its time and faded out; the timer
  // set for the next change.
  void FadeTimerTimer();

  // Nothing for a hidden start.
  std::optional<TSplashPictureRead> FPicture;
  start::TEntryFindings FEntry;
  gui::TImage Image1;
  gui::TTimer Timer1;
  platform::TStartupRecord FStartup;
  std::optional<std::u16string> FPictureError;
  // Found once the settings are read.
  start::TTargetPath FTargetPath;
  bool FTranslucent = false;
  bool FTopMost = true;
  bool FCloseOnReady = false;
  std::uint32_t FTimeoutSeconds = 0;
  TSplashShowing FShowing{{}, 1};
  // The settings ask for a fade: the window has an opacity of its own from its creation on.
  bool FFades = false;
  bool FClickThrough = false;
  TSplashStatus FStatus;
  // The scale the picture shown was drawn for, in percent.
  int FPictureScale = 100;
  gui::TTimer FadeTimer;
  // On the monotonic clock, in milliseconds.
  std::uint64_t FStartTime = 0;
  TProgramWatch FWatch;
  TSplashLifetime FLifetime;
};

// The program's one form, owned by the application.
extern TSplashForm* SplashForm;

} // namespace launcher::splash
