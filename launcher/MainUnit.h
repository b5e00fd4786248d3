#pragma once

#include "launcher/SystemProcesses.h"
#include "launcher/TargetProcesses.h"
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
  // Once the splash is on the screen: starts the target, lowers the launcher to the idle class and
  // arms the watch; or ends the launcher when there is no target, saying why when there is one that
  // cannot be started, silently when the user declined to let it run as administrator.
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
  std::u16string FTargetPath;
  bool FTranslucent = false;
  std::int32_t FTargetProcessId = 0;
  bool FBusy = false;
  double FStartTime = 0.0;
  // The class the launcher was started with, which the target is given.
  DWORD FStartPriorityClass = 0;
  TSystemProcesses FProcesses;
  // The target and, once it has ended, what it started; set when the target has started.
  std::optional<TTargetProcesses> FTarget;
};

// The program's one form, owned by the application.
extern TSplashForm* SplashForm;
