// The program's start, and the seam of the process services it uses.
#pragma once

#include "launcher/start/TargetFile.h"
#include "platform/win32/Process.h"

#include <windows.h>

#include <optional>
#include <string>

namespace launcher::start {

// The process services the target's start uses, behind one seam: tests stand in for what Wine
// cannot show, such as a program that needs administrator rights and the consent prompt.
class TProcessStarter {
public:
  virtual platform::TProcessStarted Start(const platform::TProcessStart& start) const = 0;
  virtual platform::TProcessStarted Start(const platform::TShellStart& start) const = 0;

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
  // The launcher's own start-up record, as the shell or its other starter gave it.
  platform::TStartupRecord Startup;
  // The class the launcher was started with, before it lowered itself.
  DWORD PriorityClass = 0;
  std::u16string CurrentDirectory;
  // The program's environment block (see TargetEnvironment); empty for the launcher's own as it stands.
  std::u16string Environment;
};

// The start-up record the target is given: the launcher's own, so that what the shell asked (the
// show state, the shortcut's name or app id, the monitor, the hotkey, position and size) reaches the
// program. Standard handles the launcher was given (an installer capturing its output) are never
// handed on: the program gets a console of its own instead, where it is a console program.
platform::TStartupRecord TargetStartupRecord(const platform::TStartupRecord& launcher);

// Starts the target: the file found for it (nothing searched, no extension added) in the given job,
// the command line of its expanded path (see CommandLinePath), "/ns" and the launcher's arguments, the
// start-up record above and the launcher's priority class and environment, in the launcher's current
// directory. A
// program that needs administrator rights is started instead through the shell's elevation request
// ("runas") with the same file, parameters (the command line after the program's name), directory,
// show command, monitor and hotkey; the shell's start puts it in no job, and the system gives the
// program a fresh environment there.
TTargetStart StartTargetProcess(const TTargetPath& target, const TLauncherStart& launcher,
                                const TProcessStarter& starter, const platform::TJob* job = nullptr);

} // namespace launcher::start
