#include "launcher/MainUnit.h"

#include "launcher/BuiltInCaption.h"
#include "launcher/ExePathUnit.h"
#include "launcher/SplashSettings.h"
#include "launcher/SplashVariants.h"
#include "launcher/SplashWatch.h"
#include "launcher/TargetFile.h"
#include "launcher/TargetStart.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/ModuleFileName.h"
#include "platform/win32/Application.h"
#include "platform/win32/FileSearch.h"
#include "platform/win32/StartupTrace.h"
#include "platform/win32/SystemMessage.h"
#include "platform/win32/WideText.h"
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

// What the user's start asked of the launcher's own window goes to the target's instead: a shortcut
// set to start maximized or minimized, say.
std::optional<WORD> StartShowCommand() {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  ::GetStartupInfoW(&startup);
  if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) {
    return std::nullopt;
  }
  return startup.wShowWindow;
}

std::u16string CurrentDirectory() {
  std::wstring directory(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(directory.size()), directory.data());
    if (length < directory.size()) {
      directory.resize(length);
      return platform::Utf16(directory);
    }
    directory.resize(length);
  }
}

std::u16string StartFailureMessage(const std::u16string& targetPath, DWORD error) {
  return u"Cannot start the program \"" + targetPath + u"\": " + platform::SystemMessage(error);
}

} // namespace

TSplashForm::TPictureRead TSplashForm::StartReadingPicture() {
  return TPictureRead([]() -> std::optional<platform::TPictureBitmap> {
    platform::StartupMark(platform::ssPictureWorkerStarted);
    // The launcher's own files through their UTF-16 names, so that its folder may be named in any script.
    const std::optional<std::u16string> path = ChosenSplashPicture(GetExeDirW());
    if (!path) {
      return std::nullopt;
    }
    // Premultiplied with its alpha kept: the settings, read later, say whether it is shown so or laid
    // over the button-face colour.
    platform::TPictureBitmap picture = platform::ReadPictureFile(*path, platform::paPremultiplied);
    platform::StartupMark(platform::ssPictureDecoded);
    return picture;
  });
}

TSplashForm::TSplashForm(TPictureRead picture)
    : TForm(L"TSplashForm", platform::bsNone), FPicture(std::move(picture)), Image1(*this), Timer1(*this) {
  SetCaption(BuiltInCaption());
  SetClientSize(ScaleToScreen(kDesignClientWidth), ScaleToScreen(kDesignClientHeight));
  Timer1.SetOnTimer([this] { Timer1Timer(); });
  OnCreate = [this] { FormCreate(); };
}

void TSplashForm::FormCreate() {
  // Taken before anything lowers it: the target gets the class the user started the launcher with.
  FStartPriorityClass = ::GetPriorityClass(::GetCurrentProcess());
  FBusy = false;
  Timer1.SetEnabled(false);
  Timer1.SetInterval(kWatchIntervalMs);
  FStartTime = platform::Now();
  SetBorderStyle(platform::bsNone);
  SetPosition(platform::poScreenCenter);
  SetFormStyle(platform::fsStayOnTop);

  // The picture's errors come here, where the picture is taken, before any error of the settings.
  std::optional<platform::TPictureBitmap> picture = FPicture.Take();
  if (picture) {
    platform::StartupMark(platform::ssPictureTaken);
  }

  LoadSettings();
  platform::StartupMark(platform::ssSettingsRead);

  if (picture) {
    if (FTranslucent) {
      SetLayeredPicture(*picture);
    } else {
      platform::LayOverButtonFace(*picture);
    }
    SetWidth(picture->Width);
    SetHeight(picture->Height);
    Image1.Picture().Assign(std::move(*picture));
  } else {
    SetWidth(0);
    SetHeight(0);
  }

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
  // The file tested is the file started: a bare name is found where the system would find it, and
  // the process start is then given that very file.
  const std::optional<std::u16string> targetFile = ResolveTargetFile(FTargetPath, GetExeDirW());
  if (!targetFile) {
    platform::Application().Terminate();
    return;
  }
  // A launcher that starts itself would start copies of itself without end.
  if (platform::SameFile(*targetFile, platform::ModuleFileNameW())) {
    ReportAndEnd(u"The settings file \"" + GetExeIniPathW() +
                 u"\" names this launcher itself as the program to start: \"" + FTargetPath + u"\"");
    return;
  }
  const TLauncherStart launcher{platform::Utf16(::GetCommandLineW()), StartShowCommand(), FStartPriorityClass,
                                CurrentDirectory()};
  TTargetStart started = StartTargetProcess(*targetFile, FTargetPath, launcher, SystemProcessStarter());
  platform::StartupMark(platform::ssTargetCreated);
  if (!started.Process) {
    if (started.Declined) {
      platform::Application().Terminate();
    } else {
      ReportAndEnd(StartFailureMessage(FTargetPath, started.Failure));
    }
    return;
  }
  // From here on the launcher only waits; the target's class was named at its creation.
  ::SetPriorityClass(::GetCurrentProcess(), IDLE_PRIORITY_CLASS);
  FTargetProcessId = static_cast<std::int32_t>(started.Process->Id());
  FTarget.emplace(FollowedProcess(std::move(*started.Process)), FProcesses);
  Timer1.SetEnabled(true);
}

void TSplashForm::ReportAndEnd(const std::u16string& message) {
  platform::Application().ShowError(message);
  platform::Application().Terminate();
}

void TSplashForm::LoadSettings() {
  TAccessIniFile file{platform::TFilePath(GetExeIniPathW())};
  const TSplashSettings settings = ReadSplashSettings(file, BuiltInCaption());
  FTargetPath = settings.TargetPath;
  FTranslucent = settings.Translucent;
  SetCaption(settings.Caption);
}

void TSplashForm::Timer1Timer() {
  WatchTick(platform::Now(), FStartTime, *FTarget, FBusy, [this] { Close(); });
  platform::StartupMark(platform::ssFirstTick);
}
