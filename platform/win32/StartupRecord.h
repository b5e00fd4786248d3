// A program's start-up record: its STARTUPINFO as its starter gave it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace platform {

// A program's start-up record as its starter gave it: how its first window is to show, where and how
// large, the shortcut or app id it came from, and either its standard handles or what the shell put
// in their place.
struct TStartupRecord {
  DWORD Flags = 0;
  WORD ShowWindow = 0;
  // The console's title; with STARTF_TITLEISLINKNAME the shortcut's path, with STARTF_TITLEISAPPID
  // the app id. Nothing when the starter named none.
  std::optional<std::u16string> Title;
  DWORD X = 0;
  DWORD Y = 0;
  DWORD XSize = 0;
  DWORD YSize = 0;
  DWORD XCountChars = 0;
  DWORD YCountChars = 0;
  DWORD FillAttribute = 0;
  // With STARTF_USESTDHANDLES the standard handles. Otherwise they may carry what the shell puts there:
  // with STARTF_USEHOTKEY the input the hotkey, and from the taskbar or a jump list the output the
  // monitor that holds it.
  HANDLE StdInput = nullptr;
  HANDLE StdOutput = nullptr;
  HANDLE StdError = nullptr;

  bool operator==(const TStartupRecord&) const = default;
};

// This program's own record. A title that is only the system's default, the program's own path, is
// no title its starter named.
TStartupRecord ProgramStartupRecord();

// The record as CreateProcessW takes it; it points into the record, which must outlive it.
STARTUPINFOW SystemStartupInfo(const TStartupRecord& record, std::wstring& titleStorage);

// The show command the record names, if any.
std::optional<WORD> ShowCommandOf(const TStartupRecord& record);

// The monitor the shell started the program from (its taskbar or a jump list), where the record names
// one that the system knows as a monitor.
std::optional<HMONITOR> ShellMonitor(const TStartupRecord& record);

} // namespace platform
