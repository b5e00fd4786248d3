#pragma once

#include "platform/win32/BackgroundTask.h"
#include "platform/win32/Form.h"
#include "platform/win32/Image.h"
#include "platform/win32/Picture.h"
#include "platform/win32/Timer.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

// The splash window: shows splash.png, starts the target and closes once the target shows a window
// of its own or five minutes have passed.
class TSplashForm : public platform::TForm {
public:
  // The picture the form shows, read and decoded on a thread of its own; nothing when there is none.
  using TPictureRead = platform::TBackgroundTask<std::optional<platform::TPictureBitmap>>;

  // Starts reading the picture, so that it is done while the window is being made.
  static TPictureRead StartReadingPicture();

  explicit TSplashForm(TPictureRead picture);

private:
  void FormCreate();
  // Once the splash is on the screen: starts the target and arms the watch, or ends the launcher
  // when there is no target, saying why when there is one that cannot be started.
  void StartTarget();
  void ReportAndEnd(const std::u16string& message);
  // The picture to show from the folder: splash.png, or at a screen scale above 100 % the one of
  // splash.png and its scale variants nearest the screen's scale; nothing when there is none.
  static std::optional<std::u16string> ChosenSplashPicture(const std::u16string& folder);
  void Timer1Timer();
  void LoadSettings();

  TPictureRead FPicture;
  platform::TImage Image1;
  platform::TTimer Timer1;
  std::string FTargetPath;
  std::int32_t FTargetProcessId = 0;
  bool FBusy = false;
  double FStartTime = 0.0;
};

// The program's one form, owned by the application.
extern TSplashForm* SplashForm;

// Starts the command line as a new process, waiting for its end when asked to. Returns the new
// process's id, or 0 when none could be made; then failure, when given, receives the system's error
// code. Nothing is reported.
std::int32_t RunProcess(const std::string& commandLine, bool wait, bool show, DWORD* failure = nullptr);

// What the error box says when the target cannot be started: its path and the system's reason, in
// plain words where the program needs administrator rights.
std::u16string StartFailureMessage(const std::string& targetPath, DWORD error);
