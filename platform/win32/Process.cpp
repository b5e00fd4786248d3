#include "platform/win32/Process.h"

namespace platform {

TProcess::TProcess(TUniqueHandle process, TUniqueHandle thread, DWORD id)
    : FProcess(std::move(process)), FThread(std::move(thread)), FId(id) {}

std::optional<TProcess> TProcess::Start(const std::string& commandLine, bool show, DWORD* failure) {
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  if (!show) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
  }
  // CreateProcessA may write to the command line it is given.
  std::string writableCommandLine = commandLine;
  PROCESS_INFORMATION created{};
  if (!::CreateProcessA(nullptr, writableCommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &created)) {
    if (failure != nullptr) {
      *failure = ::GetLastError();
    }
    return std::nullopt;
  }
  return TProcess(TUniqueHandle(created.hProcess), TUniqueHandle(created.hThread), created.dwProcessId);
}

void TProcess::WaitForExit() const {
  ::WaitForSingleObject(FProcess.get(), INFINITE);
}

} // namespace platform
