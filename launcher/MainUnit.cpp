#include "launcher/MainUnit.h"

#include "launcher/BuiltInCaption.h"
#include "launcher/ExePathUnit.h"
#include "launcher/SplashSettings.h"
#include "launcher/SplashVariants.h"
#include "launcher/SplashWatch.h"
#include "launcher/TargetFile.h"
#include "launcher/TargetStart.h"
#include "launcher/WatchScheduling.h"
#include "platform/Clock.h"
#include "platform/FileContents.h"
#include "platform/FileSystem.h"
#include "platform/ModuleFileName.h"
#include "platform/win32/Application.h"
#include "platform/win32/Environment.h"
#include "platform/win32/FileSearch.h"
#include "platform/win32/StartupTrace.h"
#include "platform/win32/SystemMessage.h"
#include "platform/win32/WideText.h"
#include "settings/AccessIniFile.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <ranges>
#include <utility>
#include <vector>

TSplashForm* SplashForm = nullptr;

namespace {

// The form as designed at 96 pixels per inch; FormCreate sizes it to the picture.
constexpr int kDesignClientWidth = 434;
constexpr int kDesignClientHeight = 320;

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

// The quick looks at the windows the program made or showed, and how many are kept for them.
constexpr unsigned kBurstIntervalMs = 10;
constexpr std::uint64_t kBurstMs = 250;
constexpr std::size_t kMostWindowsLookedAt = 64;

enum TNotification : WPARAM {
  // Another program made or showed the window given as detail.
  nWindowEvent = 1,
  // Time to look at every window: the job has emptied.
  nCheck = 2,
  // The target's start is done.
  nStarted = 3,
};

// A save that replaces the settings file leaves it missing for an instant: it is looked for again as
// long as a locked one is.
bool SettingsFileAppears(const platform::TFilePath& path) {
  for (unsigned waited = 0;; waited += platform::kSaveReplaceLookStepMs) {
    if (platform::FileExists(path)) {
      return true;
    }
    if (waited >= platform::kSaveReplaceWaitMs) {
      return false;
    }
    ::Sleep(platform::kSaveReplaceLookStepMs);
  }
}

std::u16string Quoted(std::u16string_view text) {
  return u"\"" + std::u16string(text) + u"\"";
}

std::u16string Listed(const std::vector<std::u16string>& paths) {
  std::u16string list;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    list += (i == 0 ? u"" : i + 1 == paths.size() ? u" and " : u", ") + Quoted(paths[i]);
  }
  return list;
}

} // namespace

std::unique_ptr<TEntryStart> TSplashForm::BeginAtEntry(const platform::TStartupRecord& startup) {
  auto entry = std::make_unique<TEntryStart>();
  // Taken before anything lowers it: the target gets the class the user started the launcher with.
  entry->PriorityClass = ::GetPriorityClass(::GetCurrentProcess());
  // A settings file missing at this look is looked for again by the form, with its window made.
  if (platform::FileExists(platform::TFilePath(GetExeIniPathW()))) {
    ReadSettings(*entry);
  }
  if (!entry->TargetFile.empty()) {
    BeginStart(*entry, startup);
  }
  return entry;
}

void TSplashForm::ReadSettings(TEntryStart& entry) {
  try {
    TAccessIniFile file{platform::TFilePath(GetExeIniPathW())};
    entry.Settings = ReadSplashSettings(file, BuiltInCaption());
    platform::StartupMark(platform::ssSettingsRead);
    FindTarget(*entry.Settings, entry);
  } catch (...) {
    entry.SettingsError = std::current_exception();
  }
}

void TSplashForm::BeginStart(TEntryStart& entry, const platform::TStartupRecord& startup) {
  entry.Job = platform::TJob::Create();
  const TLauncherStart launcher{platform::Utf16(::GetCommandLineW()), startup, entry.PriorityClass,
                                CurrentDirectory()};
  entry.Start.emplace([started = &entry, launcher] {
    // The window's thread makes and paints the splash meanwhile, and goes first.
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_LOWEST);
    const platform::TJob* job = started->Job ? &*started->Job : nullptr;
    TTargetStart outcome =
        StartTargetProcess(started->TargetFile, started->ExpandedPath, launcher, SystemProcessStarter(), job);
    platform::StartupMark(platform::ssTargetCreated);
    started->Told.Done();
    return outcome;
  });
}

TSplashForm::TPictureRead TSplashForm::StartReadingPicture(int pixelsPerInch) {
  return TPictureRead([pixelsPerInch]() -> std::optional<platform::TPictureBitmap> {
    platform::StartupMark(platform::ssPictureWorkerStarted);
    // The launcher's own files through their UTF-16 names, so that its folder may be named in any script.
    const std::optional<std::u16string> path = ChosenSplashPicture(GetExeDirW(), pixelsPerInch);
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

TSplashForm::TSplashForm(TPictureRead picture, std::unique_ptr<TEntryStart> entry,
                         platform::TStartupRecord startup, std::optional<HMONITOR> monitor, int pixelsPerInch)
    : TForm(L"TSplashForm", platform::bsNone), FPicture(std::move(picture)), Image1(*this), Timer1(*this),
      BurstTimer(*this), FEntry(std::move(entry)), FStartup(std::move(startup)),
      FLifetime(
          {[this] { StartTarget(); }, [this] { Hide(); }, [] { platform::Application().Terminate(); }}) {
  SetCaption(BuiltInCaption());
  SetCentreMonitor(monitor);
  SetClientSize(ScaleToScreen(kDesignClientWidth, pixelsPerInch),
                ScaleToScreen(kDesignClientHeight, pixelsPerInch));
  Timer1.SetOnTimer([this] { Timer1Timer(); });
  BurstTimer.SetEnabled(false);
  BurstTimer.SetInterval(kBurstIntervalMs);
  BurstTimer.SetOnTimer([this] { BurstTimerTimer(); });
  OnNotification = [this](WPARAM code, LPARAM detail) { Notified(code, detail); };
  OnShown = [this] { FormShown(); };
  OnCloseQuery = [this] {
    FLifetime.Close();
    return false;
  };
  OnEndSession = [this] { FLifetime.SessionEnds(); };
  OnCreate = [this] { FormCreate(); };
}

void TSplashForm::FormCreate() {
  FBusy = false;
  Timer1.SetEnabled(false);
  Timer1.SetInterval(kWatchIntervalMs);
  FStartTime = platform::MonotonicMilliseconds();
  SetBorderStyle(platform::bsNone);
  SetPosition(platform::poScreenCenter);
  SetFormStyle(platform::fsStayOnTop);

  std::optional<platform::TPictureBitmap> picture = TakePicture();
  if (!LoadSettings()) {
    return;
  }
  ShowPicture(std::move(picture));
  if (FEntry->TargetFile.empty()) {
    ReportAndEnd(FEntry->Refusal);
    return;
  }
  FLifetime.ProgramFound();
  // Under way since the entry; for settings that came late, once the splash is drawn.
  if (FEntry->Start) {
    FLifetime.StartDue();
  }
}

void TSplashForm::FormShown() {
  // A hotkey the shortcut gave belongs to the program's first window, not to the splash.
  if ((FStartup.Flags & STARTF_USEHOTKEY) != 0) {
    ::SendMessageW(Handle(), WM_SETHOTKEY, 0, 0);
  }
  // Due now for settings that came late; begun at the entry otherwise.
  FLifetime.StartDue();
  // The program is under way meanwhile, and the watch acts while the box waits for its answer.
  if (FPictureError) {
    platform::Application().ShowError(*FPictureError);
  }
}

std::optional<platform::TPictureBitmap> TSplashForm::TakePicture() {
  std::optional<platform::TPictureBitmap> picture;
  FPictureError = platform::Application().ErrorOf([&] { picture = FPicture.Take(); });
  if (picture) {
    platform::StartupMark(platform::ssPictureTaken);
  }
  return picture;
}

void TSplashForm::ShowPicture(std::optional<platform::TPictureBitmap> picture) {
  if (picture) {
    FPictureError = platform::Application().ErrorOf([&] {
      if (FTranslucent) {
        SetLayeredPicture(*picture);
      } else {
        platform::LayOverButtonFace(*picture);
      }
    });
  }
  if (!picture || FPictureError) {
    SetWidth(0);
    SetHeight(0);
    return;
  }
  SetWidth(picture->Width);
  SetHeight(picture->Height);
  Image1.Picture().Assign(std::move(*picture));
}

std::optional<std::u16string> TSplashForm::ChosenSplashPicture(const std::u16string& folder,
                                                               int pixelsPerInch) {
  const std::u16string plain = folder + u"\\" + u"splash.png";
  const bool plainExists = platform::FileExists(plain);
  const int screenScale = ScaleAtPixelsPerInch(pixelsPerInch);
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

void TSplashForm::FindTarget(const TSplashSettings& settings, TEntryStart& entry) {
  entry.ExpandedPath = platform::ExpandEnvironmentVariables(settings.TargetPath);
  const std::u16string& expanded = entry.ExpandedPath;
  const std::u16string settingsFile = GetExeIniPathW();
  if (expanded.empty() && !settings.TargetCutShortBy.empty()) {
    entry.Refusal = u"The settings file " + Quoted(settingsFile) +
                    u" names no program to start: FullPath stands in the section [Delphi] but is not read, "
                    u"because the line " +
                    Quoted(settings.TargetCutShortBy) +
                    u" holds \"[\" before \"]\", which makes it a section line that ends [Delphi]";
    return;
  }
  if (expanded.empty()) {
    entry.Refusal =
        u"The settings file " + Quoted(settingsFile) +
        u" names no program to start: it needs the program's path as FullPath in the section [Delphi]";
    return;
  }
  const std::u16string& written = settings.TargetPath;
  const std::u16string asWritten =
      Quoted(written) + (expanded == written ? u"" : u" (expanded: " + Quoted(expanded) + u")");
  const std::u16string exeDir = GetExeDirW();
  const std::optional<std::u16string> file = ResolveTargetFile(expanded, exeDir);
  if (!file) {
    std::vector<std::u16string> lookedAt;
    bool folder = false;
    for (const std::u16string& candidate : TargetFileCandidates(expanded, exeDir)) {
      const platform::TFilePath full = platform::FullPathName(candidate);
      lookedAt.push_back(full.Wide());
      folder = folder || platform::DirectoryExists(full);
    }
    entry.Refusal = u"The program " + asWritten + u" that the settings file " + Quoted(settingsFile) +
                    u" names " + (folder ? u"is a folder, not a program: " : u"was not found: looked for ") +
                    Listed(lookedAt);
    return;
  }
  // A launcher that starts itself would start copies of itself without end.
  if (platform::SameFile(*file, platform::ModuleFileNameW())) {
    entry.Refusal = u"The settings file " + Quoted(settingsFile) +
                    u" names this launcher itself as the program to start: " + asWritten;
    return;
  }
  entry.TargetFile = *file;
}

void TSplashForm::StartTarget() {
  // Told of windows from here on: a program started at the entry shows its first tens of milliseconds
  // after its creation under Wine, after the form's; one started here, after this.
  FWindowEvents.emplace(
      [this](HWND window) { PostNotification(nWindowEvent, reinterpret_cast<LPARAM>(window)); });
  if (!FEntry->Start) {
    BeginStart(*FEntry, FStartup);
  }
  // The age limit acts while the start is under way (a consent prompt left open, say).
  Timer1.SetEnabled(true);
  FEntry->Told.TellTo([this] { PostNotification(nStarted); });
}

void TSplashForm::Started() {
  std::optional<TTargetStart> started;
  if (!platform::Application().RunReportingErrors([&] { started = FEntry->Start->Take(); })) {
    platform::Application().Terminate();
    return;
  }
  FJob = std::move(FEntry->Job);
  if (!started->Process) {
    if (started->Declined) {
      platform::Application().Terminate();
    } else {
      ReportAndEnd(u"Cannot start the program " + Quoted(FEntry->TargetFile) + u": " +
                   platform::SystemMessage(started->Failure, FEntry->TargetFile));
    }
    return;
  }
  if (FLifetime.StartDone()) {
    Watch(std::move(*started->Process));
  }
}

void TSplashForm::Watch(platform::TProcess target) {
  FTargetProcessId = static_cast<std::int32_t>(target.Id());
  if (FJob && FJob->Holds(target.Handle())) {
    FJobMembers.emplace(*FJob);
    FWatched = std::make_unique<TJobProcesses>(*FJobMembers);
    FJobEndWait.emplace(
        *FJob, [this] { PostNotification(nCheck); }, SystemWatchScheduling());
  } else {
    FJob.reset();
    FWatched = std::make_unique<TTargetProcesses>(FollowedProcess(std::move(target)), FProcesses);
  }
  // From here on the launcher only waits; the target's class was named at its creation.
  SystemWatchScheduling().LowerLauncherToIdle();
  SystemWatchScheduling().RaiseCallingThreadToTimeCritical();
}

void TSplashForm::Notified(WPARAM code, LPARAM detail) {
  if (code == nStarted) {
    Started();
    return;
  }
  if (!FWatched) {
    return;
  }
  if (code == nWindowEvent) {
    const HWND window = reinterpret_cast<HWND>(detail);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (!FWatched->Recognises(processId)) {
      return;
    }
    const auto handle = reinterpret_cast<TWindowHandle>(window);
    if (std::ranges::find(FWindowsLookedAt, handle) == FWindowsLookedAt.end() &&
        FWindowsLookedAt.size() < kMostWindowsLookedAt) {
      FWindowsLookedAt.push_back(handle);
    }
    // Only the windows told of, not all of them, and again for a moment.
    WatchWindows(FWindowsLookedAt, *FWatched, [this] { FLifetime.Close(); });
    FBurstEnd = platform::MonotonicMilliseconds() + kBurstMs;
    BurstTimer.SetEnabled(!FWindowsLookedAt.empty());
    return;
  }
  Check();
}

void TSplashForm::Check() {
  WatchCheck(*FWatched, FBusy, [this] { FLifetime.Close(); });
}

void TSplashForm::ReportAndEnd(const std::u16string& message) {
  // Before the start nothing else has said the picture's error.
  if (FPictureError && !FLifetime.StartBegun()) {
    platform::Application().ShowError(*FPictureError);
  }
  platform::Application().ShowError(message);
  platform::Application().Terminate();
}

bool TSplashForm::LoadSettings() {
  if (!FEntry->Settings && !FEntry->SettingsError) {
    const platform::TFilePath path(GetExeIniPathW());
    if (!SettingsFileAppears(path)) {
      ReportAndEnd(u"The settings file " + Quoted(path.Wide()) +
                   (platform::DirectoryExists(path) ? u" is a folder, not a file" : u" was not found") +
                   u": it names the program to start, as FullPath in the section [Delphi]");
      return false;
    }
    ReadSettings(*FEntry);
  }
  if (FEntry->SettingsError) {
    std::rethrow_exception(FEntry->SettingsError);
  }
  FTranslucent = FEntry->Settings->Translucent;
  SetCaption(FEntry->Settings->Caption);
  return true;
}

void TSplashForm::Timer1Timer() {
  const std::uint64_t now = platform::MonotonicMilliseconds();
  if (!FWatched) {
    if (AgeLimitReached(now, FStartTime)) {
      FLifetime.Close();
    }
    return;
  }
  WatchTick(now, FStartTime, *FWatched, FBusy, [this] { FLifetime.Close(); });
  platform::StartupMark(platform::ssFirstTick);
}

void TSplashForm::BurstTimerTimer() {
  WatchWindows(FWindowsLookedAt, *FWatched, [this] { FLifetime.Close(); });
  if (FWindowsLookedAt.empty() || platform::MonotonicMilliseconds() >= FBurstEnd) {
    BurstTimer.SetEnabled(false);
    FWindowsLookedAt.clear();
  }
}
