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
#include "launcher/start/EntryStart.h"
#include "launcher/start/TargetFile.h"
#include "platform/win32/StartupRecord.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace launcher::splash {

// The splash window: shows splash.png while the program named in the settings starts, and closes once
// the watch says a window of the program shows, nothing of it runs any more, or the age limit has
// passed, having shown its minimum time and faded out as the settings ask. When the program is started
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
  std::optional<gui::TPictureBitmap> TakePicture();
  // Sizes the window to the picture, or to nothing without one (or when it cannot be shown: said in
  // the error box as above).
  void ShowPicture(std::optional<gui::TPictureBitmap> picture);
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
  std::uint32_t FTimeoutSeconds = 0;
  TSplashShowing FShowing{{}, 1};
  // The settings ask for a fade: the window has an opacity of its own from its creation on.
  bool FFades = false;
  bool FClickThrough = false;
  gui::TTimer FadeTimer;
  // On the monotonic clock, in milliseconds.
  std::uint64_t FStartTime = 0;
  TProgramWatch FWatch;
  TSplashLifetime FLifetime;
};

// The program's one form, owned by the application.
extern TSplashForm* SplashForm;

} // namespace launcher::splash
