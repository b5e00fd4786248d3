#include "launcher/MainUnit.h"

#include "launcher/ExePathUnit.h"
#include "launcher/SplashWatch.h"
#include "launcher/TargetCommandLine.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/win32/Application.h"
#include "platform/win32/Process.h"
#include "platform/win32/StartupTrace.h"
#include "settings/AccessIniFile.h"

#include <windows.h>

TSplashForm* SplashForm = nullptr;

namespace {

// The form as designed at 96 pixels per inch; FormCreate sizes it to the picture.
constexpr int kDesignClientWidth = 434;
constexpr int kDesignClientHeight = 320;

} // namespace

TSplashForm::TSplashForm() : TForm(L"TSplashForm", platform::bsNone), Image1(*this), Timer1(*this) {
  SetCaption("SplashForm");
  SetClientSize(ScaleToScreen(kDesignClientWidth), ScaleToScreen(kDesignClientHeight));
  Timer1.SetOnTimer([this] { Timer1Timer(); });
  OnCreate = [this] { FormCreate(); };
}

void TSplashForm::FormCreate() {
  ::SetPriorityClass(::GetCurrentProcess(), IDLE_PRIORITY_CLASS);
  FBusy = false;
  Timer1.SetEnabled(false);
  Timer1.SetInterval(kWatchIntervalMs);
  FStartTime = platform::Now();
  SetBorderStyle(platform::bsNone);
  SetPosition(platform::poScreenCenter);
  SetFormStyle(platform::fsStayOnTop);

  const std::string picturePath = GetExeDir() + "\\" + "splash.png";
  if (platform::FileExists(picturePath)) {
    Image1.Picture().LoadFromFile(picturePath);
    platform::StartupMark(platform::ssPictureDecoded);
    SetWidth(Image1.Picture().Width());
    SetHeight(Image1.Picture().Height());
  } else {
    SetWidth(0);
    SetHeight(0);
  }

  LoadSettings();
  platform::StartupMark(platform::ssSettingsRead);

  if (platform::FileExists(FTargetPath)) {
    // Creating the target's process can take long (a virus scan of its executable, say): the user
    // looks at the splash meanwhile, not at nothing.
    platform::Application().RunWhenOnScreen([this] { StartTarget(); });
  } else {
    platform::Application().Terminate();
  }
}

void TSplashForm::StartTarget() {
  FTargetProcessId = RunProcess(TargetCommandLine(FTargetPath), false, true);
  Timer1.SetEnabled(true);
}

void TSplashForm::LoadSettings() {
  TAccessIniFile settings(GetExeIniPath());
  FTargetPath = settings.ReadString("Delphi", "FullPath", "");
}

void TSplashForm::Timer1Timer() {
  WatchTick(platform::Now(), FStartTime, FTargetProcessId, FBusy, [this] { Close(); });
  platform::StartupMark(platform::ssFirstTick);
}

std::int32_t RunProcess(const std::string& commandLine, bool wait, bool show) {
  const auto process = platform::TProcess::Start(commandLine, show);
  platform::StartupMark(platform::ssTargetCreated);
  if (!process) {
    return 0;
  }
  if (wait) {
    process->WaitForExit();
  }
  return static_cast<std::int32_t>(process->Id());
}
