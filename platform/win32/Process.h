// A program's process: started by name, through the shell, or opened by id.
#pragma once

#include "platform/win32/Handles.h"
#include "platform/win32/StartupRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class TJob;

// How a program is started by name, with nothing searched for it. It inherits no handle of the
// starting program's; its standard handles are those its start-up record names.
struct TProcessStart {
  // The file to run, as a full path: the system neither searches for it nor adds an extension.
  std::u16string File;
  std::u16string CommandLine;
  // Handed on as it stands.
  TStartupRecord Startup;
  // A console program gets a console of its own rather than its starter's (a program with windows
  // gets none either way).
  bool NewConsole = false;
  // The priority class named at creation; 0 names none.
  DWORD PriorityClass = 0;
  // The job the process is put in before it runs its first instruction, when it can be (see
  // TJob::Holds); none leaves it where the system puts it.
  const TJob* Job = nullptr;
  // The environment block ("NAME=value" texts, each ended by a null, the block by one more); empty for
  // the caller's own.
  std::u16string Environment;
};

// A start through the shell, which for the verb "runas" asks the user's consent to run the program
// with administrator rights.
struct TShellStart {
  std::u16string Verb;
  std::u16string File;
  std::u16string Parameters;
  std::u16string Directory;
  int ShowCommand = SW_SHOWNORMAL;
  // The monitor the program is to show on, and the hotkey for its first window, as the shell named them.
  std::optional<HMONITOR> Monitor;
  std::optional<DWORD> HotKey;
};

struct TProcessStarted;

// A started or opened process; its handles are released when the object goes.
class TProcess {
public:
  // CreateProcessW as the start describes, in the caller's current directory.
  static TProcessStarted Start(const TProcessStart& start);
  // ShellExecuteExW, keeping the new process's handle. shell32 is loaded only here, from the system
  // folder, so that a plain start never loads it.
  static TProcessStarted Start(const TShellStart& start);
  // Opened to wait for its end and to read its times; empty when it cannot be opened.
  static std::optional<TProcess> Open(DWORD id);

  bool HasEnded() const;
  // In the system's 100 ns ticks.
  std::uint64_t CreationTime() const;
  DWORD Id() const { return FId; }
  HANDLE Handle() const { return FProcess.get(); }

private:
  TProcess(TUniqueHandle process, DWORD id) : FProcess(std::move(process)), FId(id) {}

  TUniqueHandle FProcess;
  DWORD FId;
};

// A start's outcome: the process, or the system's error code when none could be made (a value, not
// an exception: the caller acts on the code, starting through the shell where rights are needed).
struct TProcessStarted {
  std::optional<TProcess> Process;
  DWORD Failure = 0;
};

struct TProcessTableEntry {
  DWORD ProcessId = 0;
  DWORD ParentProcessId = 0;
};

// The processes running now, with the ids of their parents as recorded at their start.
std::vector<TProcessTableEntry> ProcessTable();

} // namespace platform
