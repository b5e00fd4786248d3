// One end-to-end case: the launcher laid out in a fresh folder and run, and what its target wrote.
#pragma once

#include "support/Process.h"
#include "support/TempFolder.h"

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// What the scripted target wrote about itself right after it started.
struct TargetRecord {
  DWORD processId = 0;
  std::string commandLine;
  std::string currentDirectory;
  DWORD priorityClass = 0;
  DWORD startupFlags = 0;
  WORD showWindow = 0;
  std::string title;
  // Whether a line written to its standard output was taken.
  bool wroteOutput = false;
};

// The scripted program with windows, the same as a console program, or the program that speaks to its
// splash (its script is its speech: see SpeakingTarget.c).
enum class ProgramKind { Windowed, Console, Speaking };

// One fresh folder per case: "app" holds a copy of the launcher with its .ini and splash.png,
// "current dir" is the launcher's current directory, and targets go wherever a case puts them. The
// folder, and every program started from it, go with the object.
class LauncherCase {
public:
  // The launcher built beside the test program, in a folder named "app".
  LauncherCase();
  // Another build or a branded copy: it keeps its file name, and its .ini takes that name. The
  // launcher's folder takes the given name, in any script.
  explicit LauncherCase(const std::filesystem::path& launcher,
                        const std::filesystem::path& appFolderName = "app");

  const std::filesystem::path& Root() const { return folder_.Path(); }
  const std::filesystem::path& AppDir() const { return appDir_; }
  const std::filesystem::path& LauncherCurrentDir() const { return currentDir_; }
  // The launcher's settings file: its own name with ".ini".
  std::filesystem::path IniPath() const { return std::filesystem::path(launcher_).replace_extension(".ini"); }
  // The program's title: the launcher's name without ".exe".
  std::wstring LauncherTitle() const { return launcher_.stem().wstring(); }
  const std::filesystem::path& LauncherPath() const { return launcher_; }

  // Puts the scripted target at root\relativePath, with its window script (see the target's source).
  std::filesystem::path InstallTarget(const std::filesystem::path& relativePath,
                                      std::string_view windowScript,
                                      ProgramKind kind = ProgramKind::Windowed);
  // Puts another copy of the scripted program at root\relativePath, for the target to start.
  std::filesystem::path InstallProgram(const std::filesystem::path& relativePath,
                                       std::string_view windowScript,
                                       ProgramKind kind = ProgramKind::Windowed) const;
  void WriteIni(std::string_view text) const;
  // The usual settings: section "Delphi", key "FullPath", the value as given.
  void WriteIniFullPath(std::string_view value) const;
  void WriteSplash(std::string_view bytes) const;

  Process StartLauncher(const StartOptions& options = {}) const;
  // The same with another current directory.
  Process StartLauncherIn(const std::filesystem::path& currentDir, const StartOptions& options = {}) const;

  std::optional<TargetRecord> WaitForTargetRecord(std::chrono::milliseconds timeout) const;
  // The record of a scripted program installed at root\relativePath.
  std::optional<TargetRecord> WaitForRecordOf(const std::filesystem::path& relativePath,
                                              std::chrono::milliseconds timeout) const;
  bool TargetStarted() const;
  // How many times the target has started so far.
  int TargetStarts() const;

  // Names, sizes and write times of everything in the launcher's folder, to show that nothing was written
  // there.
  std::vector<std::string> AppFolderState() const;

private:
  std::filesystem::path RecordPath() const;

  TempFolder folder_;
  // Killed before the folder goes, since running programs keep their files.
  ProcessGroup processes_;
  std::filesystem::path appDir_;
  std::filesystem::path currentDir_;
  std::filesystem::path launcher_;
  std::filesystem::path target_;
};

std::filesystem::path TestProgramDir();
// The launcher built beside the test program.
std::filesystem::path BuiltLauncher();
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace e2e
