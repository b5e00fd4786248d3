#pragma once

#include "platform/win32/Handles.h"

#include <optional>
#include <string>

namespace platform {

// A started process; its handles are released when the object goes.
class TProcess {
public:
  // CreateProcessA with the command line alone: the caller's inheritable handles, environment and
  // current directory, no creation flags. Without show the new program's first window is hidden.
  // Empty when no process could be made; then failure, when given, receives the system's error code.
  static std::optional<TProcess> Start(const std::string& commandLine, bool show, DWORD* failure = nullptr);

  void WaitForExit() const;
  DWORD Id() const { return FId; }

private:
  TProcess(TUniqueHandle process, TUniqueHandle thread, DWORD id);

  TUniqueHandle FProcess;
  TUniqueHandle FThread;
  DWORD FId;
};

} // namespace platform
