#include "launcher/MainUnit.h"

#include "launcher/ExePathUnit.h"
#include "launcher/SplashVariants.h"
#include "launcher/SplashWatch.h"
#include "launcher/TargetCommandLine.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/ModuleFileName.h"
#include "platform/win32/Application.h"
#include "platform/win32/FileSearch.h"
#include "platform/win32/Process.h"
#include "platform/win32/StartupTrace.h"
#include "platform/win32/SystemMessage.h"
#include "settings/AccessIniFile.h"

#include <windows.h>

#include <map>
#include <ranges>
#include <utility>
#include <vector>

TSplashForm* SplashForm = nullptr;

namespace {

// The form as designed at 96 pixels per inch; FormCreate sizes it to the picture.
constexpr int kDesignClientWidth = 434;
constexpr int kDesignClientHeight = 320;

// The system's code for a program that needs administrator rights; older headers lack its name.
constexpr DWORD kErrorElevationRequired = 740;

} // namespace

TSplashForm::TPictureRead TSplashForm::StartReadingPicture() {
  return TPictureRead([]() -> std::optional<platform::TPictureBitmap> {
    platform::StartupMark(platform::ssPictureWorkerStarted);
    // The launcher's own files through their UTF-16 names, so that its folder may be named in any script.
    const std::optional<std::u16string> path = ChosenSplashPicture(GetExeDirW());
    if (!path) {
      return std::nullopt;
    }
    platform::TPictureBitmap picture = platform::ReadPictureFile(*path);
    platform::StartupMark(platform::ssPictureDecoded);
    return picture;
  });
}

TSplashForm::TSplashForm(TPictureRead picture)
    : TForm(L"TSplashForm", platform::bsNone), FPicture(std::move(picture)), Image1(*this), Timer1(*this) {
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

  // The picture's errors come here, where the picture is taken.
  if (std::optional<platform::TPictureBitmap> picture = FPicture.Take()) {
    Image1.Picture().Assign(std::move(*picture));
    platform::StartupMark(platform::ssPictureTaken);
    SetWidth(Image1.Picture().Width());
    SetHeight(Image1.Picture().Height());
  } else {
    SetWidth(0);
    SetHeight(0);
  }

  LoadSettings();
  platform::StartupMark(platform::ssSettingsRead);

  // Testing the target's path can wait on a network share, and creating its process on a virus scan of
  // its executable: the user looks at the splash meanwhile, not at nothing.
  platform::Application().RunWhenOnScreen([this] { StartTarget(); });
}

std::optional<std::u16string> TSplashForm::ChosenSplashPicture(const std::u16string& folder) {
  const std::u16string plain = folder + u"\\" + u"splash.png";
  const bool plainExists = platform::FileExists(plain);
  const int screenScale = ScaleAtPixelsPerInch(ScreenPixelsPerInch());
  if (screenScale <= 100) {
    return plainExists ? std::optional(plain) : std::nullopt;
  }
  std::map<int, std::u16string> pictures;
  if (plainExists) {
    pictures.emplace(100, plain);
  }
  for (const std::u16string& name : platform::FileNamesMatching(folder + u"\\splash.scale-*.png")) {
    if (const std::optional<int> scale = SplashVariantScale(name)) {
      pictures.emplace(*scale, folder + u"\\" + name);
    }
  }
  const auto scales = std::views::keys(pictures);
  const std::optional<int> chosen =
      ChooseSplashScale(screenScale, std::vector<int>(scales.begin(), scales.end()));
  return chosen ? std::optional(pictures[*chosen]) : std::nullopt;
}

void TSplashForm::StartTarget() {
  if (!platform::FileExists(FTargetPath)) {
    platform::Application().Terminate();
    return;
  }
  // A launcher that starts itself would start copies of itself without end.
  if (platform::SameFile(FTargetPath, platform::ModuleFileNameW())) {
    ReportAndEnd(u"The settings file \"" + GetExeIniPathW() +
                 u"\" names this launcher itself as the program to start: \"" +
                 platform::AnsiToWide(FTargetPath) + u"\"");
    return;
  }
  DWORD failure = 0;
  FTargetProcessId = RunProcess(TargetCommandLine(FTargetPath), false, true, &failure);
  if (FTargetProcessId == 0) {
    ReportAndEnd(StartFailureMessage(FTargetPath, failure));
    return;
  }
  Timer1.SetEnabled(true);
}

void TSplashForm::ReportAndEnd(const std::u16string& message) {
  platform::Application().ShowError(message);
  platform::Application().Terminate();
}

void TSplashForm::LoadSettings() {
  TAccessIniFile settings{platform::TFilePath(GetExeIniPathW())};
  FTargetPath = settings.ReadString("Delphi", "FullPath", "");
}

void TSplashForm::Timer1Timer() {
  WatchTick(platform::Now(), FStartTime, FTargetProcessId, FBusy, [this] { Close(); });
  platform::StartupMark(platform::ssFirstTick);
}

std::u16string StartFailureMessage(const std::string& targetPath, DWORD error) {
  const std::u16string reason = error == kErrorElevationRequired
                                    ? u"the program needs administrator rights; start it as an administrator"
                                    : platform::SystemMessage(error);
  return u"Cannot start the program \"" + platform::AnsiToWide(targetPath) + u"\": " + reason;
}

std::int32_t RunProcess(const std::string& commandLine, bool wait, bool show, DWORD* failure) {
  const auto process = platform::TProcess::Start(commandLine, show, failure);
  platform::StartupMark(platform::ssTargetCreated);
  if (!process) {
    return 0;
  }
  if (wait) {
    process->WaitForExit();
  }
  return static_cast<std::int32_t>(process->Id());
}
