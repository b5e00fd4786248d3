#pragma once

#include "platform/win32/Form.h"
#include "platform/win32/Image.h"
#include "platform/win32/Timer.h"

#include <cstdint>
#include <string>

// The splash window: shows splash.png, starts the target and closes once the target shows a window
// of its own or five minutes have passed.
class TSplashForm : public platform::TForm {
public:
  TSplashForm();

private:
  void FormCreate();
  // Starts the target and arms the watch.
  void StartTarget();
  void Timer1Timer();
  void LoadSettings();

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
// process's id, or 0 when none could be made; nothing is reported.
std::int32_t RunProcess(const std::string& commandLine, bool wait, bool show);
