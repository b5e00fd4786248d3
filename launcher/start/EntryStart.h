// What the launcher finds and starts at its entry, before its window is made.
#pragma once

#include "launcher/start/ProgramStart.h"
#include "launcher/start/SplashSettings.h"
#include "launcher/start/TargetFile.h"
#include "launcher/start/TargetStart.h"
#include "platform/win32/StartupRecord.h"

#include <windows.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace launcher::start {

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
  // The settings file's size and time of last write, as they were just before it was read.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> SettingsStamp;
};

// Reads the settings file and finds the program, where the settings file is there; then starts it.
TEntryFindings FindAndStartAtEntry(const platform::TStartupRecord& startup);

// Reads the settings file, which exists, and finds the program they name.
void ReadSettingsAndFindProgram(TEntryFindings& findings);

// A settings file that names no program (empty, or still being written by an installer) is read again
// when it changes, for as long as a save's replace step may keep it missing; the findings are then
// those of the last read.
void ReadAgainWhileNoProgramIsNamed(TEntryFindings& findings);

// The launcher's side of the program's start: its command line, its record, the class and its folder.
TLauncherStart LauncherStart(const platform::TStartupRecord& startup, DWORD priorityClass);

} // namespace launcher::start
