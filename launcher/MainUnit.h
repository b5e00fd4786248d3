#pragma once

#include "launcher/JobEndWait.h"
#include "launcher/SplashLifetime.h"
#include "launcher/SplashSettings.h"
#include "launcher/StartTold.h"
#include "launcher/SystemProcesses.h"
#include "launcher/TargetProcesses.h"
#include "launcher/TargetStart.h"
#include "platform/win32/BackgroundTask.h"
#include "platform/win32/Form.h"
#include "platform/win32/Image.h"
#include "platform/win32/Job.h"
#include "platform/win32/Picture.h"
#include "platform/win32/Process.h"
#include "platform/win32/StartupRecord.h"
#include "platform/win32/Timer.h"
#include "platform/win32/WindowEvents.h"
#include "windows/WindowHandle.h"

#include <windows.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The settings read and the program's file found at the launcher's entry, before its window is made;
// where they name a program, its start is under way from then on, on a thread of its own. Where the
// settings file was not there at the entry, the form fills this in.
struct TEntryStart {
  // Nothing when there is no settings file.
  std::optional<TSplashSettings> Settings;
  // What the settings could not be read for, raised again where the form reads them.
  std::exception_ptr SettingsError;
  // The path the settings give, environment variables expanded; the file found for it, or else why
  // there is none.
  std::u16string ExpandedPath;
  std::u16string TargetFile;
  std::u16string Refusal;
  // The class the launcher was started with, which the target is given.
  DWORD PriorityClass = 0;
  std::optional<platform::TJob> Job;
  TStartTold Told;
  // Declared after the job it uses, so that it goes first.
  std::optional<platform::TBackgroundTask<TTargetStart>> Start;
};

// The splash window: shows splash.png, starts the target and closes once a process of the target's
// shows a window of its own, once none of them runs any more, or once five minutes have passed.
class TSplashForm : public platform::TForm {
public:
  // The picture the form shows, read and decoded on a thread of its own; nothing when there is none.
  using TPictureRead = platform::TBackgroundTask<std::optional<platform::TPictureBitmap>>;

  // Starts reading the picture for a display of the given density, so that it is done while the
  // window is being made.
  static TPictureRead StartReadingPicture(int pixelsPerInch);
  // Reads the settings and finds the program's file; starts it when they name one. Nothing is said
  // here: the form says what stands in the way.
  static std::unique_ptr<TEntryStart> BeginAtEntry(const platform::TStartupRecord& startup);

  // The launcher's start-up record goes on to the program; the splash is centred on the monitor, at
  // the density, that the shell started the launcher on.
  TSplashForm(TPictureRead picture, std::unique_ptr<TEntryStart> entry, platform::TStartupRecord startup,
              std::optional<HMONITOR> monitor, int pixelsPerInch);

private:
  void FormCreate();
  // Once the splash is drawn: the start begins, and a picture's error is said while it goes on.
  void FormShown();
  // The picture read on the worker. One that cannot be read or decoded is said in the error box once
  // the program's start has begun: a picture is no reason to keep the user from the program.
  std::optional<platform::TPictureBitmap> TakePicture();
  // Sizes the window to the picture, or to nothing without one (or when it cannot be shown: said in
  // the error box as above).
  void ShowPicture(std::optional<platform::TPictureBitmap> picture);
  // False, having said so and ended the launcher, when there is no settings file.
  bool LoadSettings();
  // What the settings say and the file they name, or what they could not be read for.
  static void ReadSettings(TEntryStart& entry);
  // The program's start on a thread of its own, at a priority below the window's thread.
  static void BeginStart(TEntryStart& entry, const platform::TStartupRecord& startup);
  // The file to start for the path the settings give (environment variables expanded), or, where it
  // names no file, a folder or the launcher itself, why not.
  static void FindTarget(const TSplashSettings& settings, TEntryStart& entry);
  // The start begun at the entry, in a job of the launcher's own, on a thread of its own: the system's
  // process creation takes its time (under Wine tens of milliseconds), and the launcher meanwhile makes
  // and paints its window. From here on the form watches for the program's windows and is told when
  // the start is done.
  void StartTarget();
  // Once the start is done: watches the target; says why and ends the launcher when it could not be
  // started, ends it silently when the user declined to let it run as administrator.
  void Started();
  // Every process of the job counts from here on; without the job (a start through the shell, or a
  // system that nests no jobs) the target, and once it has ended what it started.
  void Watch(platform::TProcess target);
  void Notified(WPARAM code, LPARAM detail);
  void Check();
  void ReportAndEnd(const std::u16string& message);
  // The picture to show from the folder: splash.png, or at a screen scale above 100 % the one of
  // splash.png and its scale variants nearest the screen's scale; nothing when there is none.
  static std::optional<std::u16string> ChosenSplashPicture(const std::u16string& folder, int pixelsPerInch);
  void Timer1Timer();
  void BurstTimerTimer();

  TPictureRead FPicture;
  platform::TImage Image1;
  platform::TTimer Timer1;
  // Looks again in quick succession, for a moment, at the windows the program made or showed: one
  // told as made may be shown by the time of a later look (Wine tells no showing of a window made
  // visible).
  platform::TTimer BurstTimer;
  std::unique_ptr<TEntryStart> FEntry;
  platform::TStartupRecord FStartup;
  std::optional<std::u16string> FPictureError;
  TSplashLifetime FLifetime;
  bool FTranslucent = false;
  std::int32_t FTargetProcessId = 0;
  bool FBusy = false;
  // On the monotonic clock, in milliseconds.
  std::uint64_t FStartTime = 0;
  std::uint64_t FBurstEnd = 0;
  // The windows the program made or showed lately, looked at again until the burst ends.
  std::vector<TWindowHandle> FWindowsLookedAt;
  TSystemProcesses FProcesses;
  // The entry's job, taken over once the start is done.
  std::optional<platform::TJob> FJob;
  std::optional<TSystemJobMembers> FJobMembers;
  // Set once the target has started.
  std::unique_ptr<TWatchedProcesses> FWatched;
  std::optional<platform::TWindowEvents> FWindowEvents;
  // Declared after the job it uses, so that it goes first.
  std::optional<TJobEndWait> FJobEndWait;
};

// The program's one form, owned by the application.
extern TSplashForm* SplashForm;
