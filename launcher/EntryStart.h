#pragma once

#include "launcher/SplashSettings.h"
#include "launcher/StartTold.h"
#include "launcher/TargetFile.h"
#include "launcher/TargetStart.h"
#include "platform/win32/BackgroundTask.h"
#include "platform/win32/Job.h"
#include "platform/win32/StartupRecord.h"

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The program's start, under way from its construction: in a job of the launcher's own, on a thread of
// its own at the lowest thread priority, so that the window's thread makes and paints the splash
// meanwhile and goes first.
class TProgramStart {
public:
  TProgramStart(const TTargetPath& target, const TLauncherStart& launcher);

  // Once only: the action runs once the start is done, on the start's thread, or at once when it is.
  void TellTo(std::function<void()> tell) { FTold.TellTo(std::move(tell)); }
  // Once the start is done: its outcome, or the error it ended with.
  TTargetStart Take() { return FStart->Take(); }
  // The job the program was started in; nothing when the system made none.
  const platform::TJob* Job() const { return FJob ? &*FJob : nullptr; }

private:
  std::optional<platform::TJob> FJob;
  TStartTold FTold;
  // Declared after the job and the tell it uses, so that it goes first.
  std::optional<platform::TBackgroundTask<TTargetStart>> FStart;
};

// What the launcher finds at its entry, before its window is made: the settings, the program's path
// resolved, and what stands in the way of its start. Nothing is said here; the form says it.
struct TEntryFindings {
  // The class the launcher was started with, which the program is given.
  DWORD PriorityClass = 0;
  // Nothing when there was no settings file at the look.
  std::optional<TSplashSettings> Settings;
  // What the settings could not be read for, raised again where the form takes them.
  std::exception_ptr SettingsError;
  TTargetPath Target;
  // Why nothing is to be started (see TargetPathProblem).
  std::optional<std::u16string> Problem;
  // Under way where the findings name a program that may be started.
  std::unique_ptr<TProgramStart> Start;
};

// Reads the settings file and finds the program, where the settings file is there; then starts it.
TEntryFindings FindAndStartAtEntry(const platform::TStartupRecord& startup);

// Reads the settings file, which exists, and finds the program they name.
void ReadSettingsAndFindProgram(TEntryFindings& findings);

// The launcher's side of the program's start: its command line, its record, the class and its folder.
TLauncherStart LauncherStart(const platform::TStartupRecord& startup, DWORD priorityClass);
