#pragma once

#include "platform/win32/Process.h"

#include <windows.h>

#include <optional>
#include <string>

// The process services the target's start uses, behind one seam: tests stand in for what Wine
// cannot show, such as a program that needs administrator rights and the consent prompt.
class TProcessStarter {
public:
  virtual std::optional<platform::TProcess> Start(const platform::TProcessStart& start,
                                                  DWORD* failure) const = 0;
  virtual std::optional<platform::TProcess> Start(const platform::TShellStart& start,
                                                  DWORD* failure) const = 0;

protected:
  ~TProcessStarter() = default;
};

// The system's own.
const TProcessStarter& SystemProcessStarter();

// The system's code for a program that needs administrator rights; older headers lack its name.
inline constexpr DWORD kErrorElevationRequired = 740;

struct TTargetStart {
  std::optional<platform::TProcess> Process;
  // Without a process, the system's reason.
  DWORD Failure = 0;
  // The user declined the consent prompt: nothing to report.
  bool Declined = false;
};

// What the user's start gave the launcher, which the target's start passes on.
struct TLauncherStart {
  // The launcher's own command line, its program name first.
  std::u16string CommandLine;
  // From the launcher's start-up record, when it carries one.
  std::optional<WORD> ShowCommand;
  // The class the launcher was started with, before it lowered itself.
  DWORD PriorityClass = 0;
  std::u16string CurrentDirectory;
};

// Starts the target: the file found for it (nothing searched, no extension added), the command line
// of its path as the settings write it, "/ns" and the launcher's arguments, the launcher's show
// command and priority class, in the launcher's current directory. A program that needs
// administrator rights is started instead through the shell's elevation request ("runas") with the
// same file, parameters (the command line after the program's name), directory and show command.
TTargetStart StartTargetProcess(const std::u16string& targetFile, const std::u16string& targetPath,
                                const TLauncherStart& launcher, const TProcessStarter& starter);
