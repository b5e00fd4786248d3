// The splash window's creation, its picture, its timer and its answers to the watch and the start.
#include "launcher/splash/MainUnit.h"

#include "gui/Application.h"
#include "launcher/start/BuiltInCaption.h"
#include "launcher/start/ExePathUnit.h"
#include "launcher/trace/StartupTrace.h"
#include "launcher/watch/SplashWatch.h"
#include "platform/Clock.h"
#include "platform/FileContents.h"
#include "platform/FileSystem.h"
#include "platform/ShownMessage.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

namespace launcher::splash {

TSplashForm* SplashForm = nullptr;

namespace {

// The form as designed at 96 pixels per inch; FormCreate sizes it to the picture.
constexpr int kDesignClientWidth = 434;
constexpr int kDesignClientHeight = 320;

} // namespace

TSplashForm::TSplashForm(std::optional<TSplashPictureRead> picture, start::TEntryFindings entry,
                         platform::TStartupRecord startup, std::optional<HMONITOR> monitor, int pixelsPerInch)
    : TForm(L"TSplashForm", gui::bsNone), FPicture(std::move(picture)), FEntry(std::move(entry)),
      Image1(*this), Timer1(*this), FStartup(std::move(startup)), FadeTimer(*this), FWatch(*this, *this),
      FLifetime(*this) {
  trace::StartupMark(trace::ssWindowCreated);
  OnShowWindowDone = [] { trace::StartupMark(trace::ssWindowShown); };
  OnPaintDone = [] { trace::StartupMark(trace::ssFirstPaint); };
  SetCaption(start::BuiltInCaption());
  SetCentreMonitor(monitor);
  SetClientSize(ScaleToScreen(kDesignClientWidth, pixelsPerInch),
                ScaleToScreen(kDesignClientHeight, pixelsPerInch));
  Timer1.SetOnTimer([this] { Timer1Timer(); });
  FadeTimer.SetEnabled(false);
  FadeTimer.SetOnTimer([this] { FadeTimerTimer(); });
  OnNotification = [this](WPARAM code, LPARAM detail) { FWatch.Notified(code, detail); };
  OnCopyData = [this](ULONG_PTR kind, const void* data, DWORD bytes) {
    return MessageSent(kind, data, bytes);
  };
  OnShown = [this] { FormShown(); };
  OnCloseQuery = [this] {
    FLifetime.Close();
    return false;
  };
  OnEndSession = [this] { FLifetime.SessionEnds(); };
  OnCreate = [this] { FormCreate(); };
}

bool TSplashForm::ProgramStarted() {
  return FLifetime.StartDone();
}

void TSplashForm::ProgramNotStarted(const std::optional<std::u16string>& failure) {
  ReportAndEnd(failure);
}

void TSplashForm::SplashDone() {
  FShowing.GoDue(platform::MonotonicMilliseconds());
  FadeTimerTimer();
}

void TSplashForm::BeginStart() {
  // The age limit acts while the start is under way (a consent prompt left open, say).
  Timer1.SetEnabled(true);
  if (!FEntry.Start) {
    FEntry.Start = std::make_unique<start::TProgramStart>(
        FTargetPath, start::LauncherStart(FStartup, FEntry.PriorityClass));
  }
  FWatch.Follow(std::move(FEntry.Start), FTargetPath, !FCloseOnReady);
}

void TSplashForm::HideSplash() {
  Hide();
}

void TSplashForm::End() {
  gui::Application().Terminate();
}

void TSplashForm::FormCreate() {
  Timer1.SetEnabled(false);
  Timer1.SetInterval(watch::kWatchIntervalMs);
  FStartTime = platform::MonotonicMilliseconds();
  SetBorderStyle(gui::bsNone);
  SetPosition(gui::poScreenCenter);

  std::optional<TSplashPicture> picture = TakePicture();
  if (!LoadSettings()) {
    return;
  }
  SetFormStyle(FTopMost ? gui::fsStayOnTop : gui::fsNormal);
  ShowPicture(std::move(picture));
  if (FFades) {
    SetOpacity(FShowing.InitialOpacity());
  }
  if (FEntry.Problem) {
    ReportAndEnd(FEntry.Problem);
    return;
  }
  FLifetime.ProgramFound();
  // Under way since the entry; a program found late starts once the splash is drawn (OnShown).
  if (FEntry.Start) {
    FLifetime.StartDue();
  }
}

void TSplashForm::FormShown() {
  // A hotkey the shortcut gave belongs to the program's first window, not to the splash.
  if ((FStartup.Flags & STARTF_USEHOTKEY) != 0) {
    ::SendMessageW(Handle(), WM_SETHOTKEY, 0, 0);
  }
  // The first painting is done: the minimum time and the fade-in count from here, for a splash on the
  // screen (a hidden or minimized one neither waits nor fades).
  if (::IsWindowVisible(Handle()) && !::IsIconic(Handle())) {
    FShowing.Painted(platform::MonotonicMilliseconds());
    FadeTimerTimer();
  } else if (FFades) {
    // Restored by the user, a minimized splash shows whole.
    SetOpacity(TSplashShowing::kOpaque);
  }
  FLifetime.StartDue();
  // The program is under way meanwhile, and the watch acts while the box waits for its answer.
  if (FPictureError) {
    gui::Application().ShowError(*FPictureError);
  }
}

std::optional<TSplashPicture> TSplashForm::TakePicture() {
  std::optional<TSplashPicture> picture;
  if (!FPicture) {
    return picture;
  }
  FPictureError = gui::Application().ErrorOf([&] { picture = FPicture->Take(); });
  if (picture) {
    trace::StartupMark(trace::ssPictureTaken);
  }
  return picture;
}

void TSplashForm::ShowPicture(std::optional<TSplashPicture> picture) {
  if (picture) {
    FPictureScale = picture->ScalePercent;
    FPictureError = gui::Application().ErrorOf([&] {
      if (!FTranslucent) {
        gui::LayOverButtonFace(picture->Bitmap);
      }
      if (FStatus.Shows()) {
        FStatus.DrawOver(picture->Bitmap, FPictureScale);
      }
      if (FTranslucent) {
        SetLayeredPicture(picture->Bitmap);
      }
    });
  }
  if (!picture || FPictureError) {
    SetWidth(0);
    SetHeight(0);
    return;
  }
  SetWidth(picture->Bitmap.Width);
  SetHeight(picture->Bitmap.Height);
  Image1.Picture().Assign(std::move(picture->Bitmap));
}

bool TSplashForm::MessageSent(ULONG_PTR kind, const void* data, DWORD bytes) {
  const std::optional<TSplashMessage> message = DecodeSplashMessage(kind, data, bytes);
  // Hidden by a close while the start finishes, it takes no more messages.
  if (!message || FLifetime.Closed()) {
    return false;
  }
  switch (message->Kind) {
  case TSplashMessageKind::Status:
    return !FStatus.SetStatus(message->Status) || DrawStatus();
  case TSplashMessageKind::Progress:
    return !FStatus.SetProgress(message->Progress) || DrawStatus();
  case TSplashMessageKind::Ready:
    // As a window of the program would: after the minimum time, with the fade-out.
    SplashDone();
    break;
  }
  return true;
}

bool TSplashForm::DrawStatus() {
  // Before the picture is shown its first frame draws them; without a picture there is nothing to draw on.
  gui::TPictureBitmap& content = Image1.Picture().Content();
  if (content.Width == 0 || content.Height == 0) {
    return true;
  }
  if (!FStatus.DrawOver(content, FPictureScale)) {
    return false;
  }
  if (FTranslucent) {
    SetLayeredPicture(content);
  } else {
    Repaint();
  }
  return true;
}

bool TSplashForm::LoadSettings() {
  if (!FEntry.Settings && !FEntry.SettingsError) {
    const platform::TFilePath path(start::GetExeIniPathW());
    if (!platform::FileAppears(path)) {
      ReportAndEnd(
          platform::ShownText({platform::DirectoryExists(path) ? platform::TMessageId::SettingsFileIsFolder
                                                               : platform::TMessageId::SettingsFileNotFound,
                               {{u"file", path.Wide()}}}));
      return false;
    }
    start::ReadSettingsAndFindProgram(FEntry);
  }
  start::ReadAgainWhileNoProgramIsNamed(FEntry);
  if (FEntry.SettingsError) {
    std::rethrow_exception(FEntry.SettingsError);
  }
  FTargetPath = FEntry.Target;
  FTranslucent = FEntry.Settings->Translucent;
  FTopMost = FEntry.Settings->TopMost;
  FCloseOnReady = FEntry.Settings->CloseOnReady;
  FStatus.Configure(*FEntry.Settings);
  FTimeoutSeconds = FEntry.Settings->TimeoutSeconds;
  FFades = FEntry.Settings->FadeInMs > 0 || FEntry.Settings->FadeOutMs > 0;
  // The display is asked only for a fade: the first paint waits for nothing else.
  const int framesPerSecond = FFades ? DisplayRefreshRate() : 1;
  FShowing = TSplashShowing(
      {FEntry.Settings->MinimumShowTimeMs, FEntry.Settings->FadeInMs, FEntry.Settings->FadeOutMs},
      static_cast<std::uint64_t>(std::max(1, 1000 / framesPerSecond)));
  SetCaption(FEntry.Settings->Caption);
  return true;
}

void TSplashForm::ReportAndEnd(const std::optional<std::u16string>& message) {
  if (message) {
    // Before the start nothing else has said the picture's error.
    if (FPictureError && !FLifetime.StartBegun()) {
      gui::Application().ShowError(*FPictureError);
    }
    gui::Application().ShowError(*message);
  }
  gui::Application().Terminate();
}

void TSplashForm::Timer1Timer() {
  FWatch.Tick(platform::MonotonicMilliseconds(), FStartTime, FTimeoutSeconds);
}

void TSplashForm::FadeTimerTimer() {
  const std::uint64_t now = platform::MonotonicMilliseconds();
  if (FShowing.Gone(now)) {
    FadeTimer.SetEnabled(false);
    FLifetime.Close();
    return;
  }
  if (FFades) {
    if (FShowing.FadingOut(now) && !std::exchange(FClickThrough, true)) {
      SetClickThrough();
    }
    SetOpacity(FShowing.Opacity(now));
  }
  const std::optional<std::uint64_t> next = FShowing.NextChangeInMs(now);
  if (next) {
    FadeTimer.SetInterval(static_cast<unsigned>(std::max<std::uint64_t>(1, *next)));
  }
  FadeTimer.SetEnabled(next.has_value());
}

} // namespace launcher::splash
