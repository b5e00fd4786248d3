// Processes started, opened and asked about, and the process table.
#include "platform/win32/Process.h"

#include "platform/win32/DllSearch.h"
#include "platform/win32/Job.h"
#include "platform/win32/WideText.h"

#include <shellapi.h>
#include <tlhelp32.h>

#include <memory>

namespace platform {

namespace {

TProcessStarted Failed(DWORD error) {
  return {std::nullopt, error};
}

} // namespace

TProcessStarted TProcess::Start(const TProcessStart& start) {
  std::wstring title;
  STARTUPINFOW startup = SystemStartupInfo(start.Startup, title);
  const std::wstring file = SystemWide(start.File);
  // CreateProcessW may write to the command line it is given.
  std::wstring commandLine = SystemWide(start.CommandLine);
  // Suspended until it is in the job, so that nothing it starts can escape it.
  const DWORD flags = start.PriorityClass | (start.Job != nullptr ? CREATE_SUSPENDED : 0) |
                      (start.NewConsole ? CREATE_NEW_CONSOLE : 0) |
                      (start.Environment.empty() ? 0 : CREATE_UNICODE_ENVIRONMENT);
  std::wstring environment = SystemWide(start.Environment);
  PROCESS_INFORMATION created{};
  if (!::CreateProcessW(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags,
                        environment.empty() ? nullptr : environment.data(), nullptr, &startup, &created)) {
    return Failed(::GetLastError());
  }
  const TUniqueHandle thread(created.hThread);
  TProcess process(TUniqueHandle(created.hProcess), created.dwProcessId);
  if (start.Job != nullptr) {
    start.Job->Assign(process.Handle());
    // Wine drops a class named at creation together with CREATE_SUSPENDED; set before the process
    // runs, it is kept.
    if (start.PriorityClass != 0) {
      ::SetPriorityClass(process.Handle(), start.PriorityClass);
    }
    if (::ResumeThread(thread.get()) == static_cast<DWORD>(-1)) {
      // A program left suspended would never run nor end: it is no start.
      const DWORD error = ::GetLastError();
      ::TerminateProcess(process.Handle(), 1);
      return Failed(error);
    }
  }
  return {std::move(process)};
}

TProcessStarted TProcess::Start(const TShellStart& start) {
  using TShellExecuteExW = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);
  const std::unique_ptr<std::remove_pointer_t<HMODULE>, decltype(&::FreeLibrary)> shell(
      LoadSystemLibrary(L"shell32.dll"), &::FreeLibrary);
  const auto shellExecuteEx = shell ? reinterpret_cast<TShellExecuteExW>(reinterpret_cast<void (*)()>(
                                          ::GetProcAddress(shell.get(), "ShellExecuteExW")))
                                    : nullptr;
  if (shellExecuteEx == nullptr) {
    return Failed(::GetLastError());
  }
  const std::wstring verb = SystemWide(start.Verb);
  const std::wstring file = SystemWide(start.File);
  const std::wstring parameters = SystemWide(start.Parameters);
  const std::wstring directory = SystemWide(start.Directory);
  SHELLEXECUTEINFOW request{};
  request.cbSize = sizeof(request);
  // The launcher says itself what went wrong; the process handle is kept for the watch.
  request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  request.lpVerb = verb.c_str();
  request.lpFile = file.c_str();
  request.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  request.lpDirectory = directory.empty() ? nullptr : directory.c_str();
  request.nShow = start.ShowCommand;
  if (start.Monitor) {
    request.fMask |= SEE_MASK_HMONITOR;
    request.hMonitor = *start.Monitor;
  }
  if (start.HotKey) {
    request.fMask |= SEE_MASK_HOTKEY;
    request.dwHotKey = *start.HotKey;
  }
  if (!shellExecuteEx(&request)) {
    return Failed(::GetLastError());
  }
  if (request.hProcess == nullptr) {
    // The shell handed the file to a running program instead of starting a process.
    return Failed(ERROR_INVALID_HANDLE);
  }
  return {TProcess(TUniqueHandle(request.hProcess), ::GetProcessId(request.hProcess))};
}

std::optional<TProcess> TProcess::Open(DWORD id) {
  HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (process == nullptr) {
    return std::nullopt;
  }
  return TProcess(TUniqueHandle(process), id);
}

bool TProcess::HasEnded() const {
  return ::WaitForSingleObject(FProcess.get(), 0) == WAIT_OBJECT_0;
}

std::uint64_t TProcess::CreationTime() const {
  FILETIME creation{};
  FILETIME exit{};
  FILETIME kernel{};
  FILETIME user{};
  if (!::GetProcessTimes(FProcess.get(), &creation, &exit, &kernel, &user)) {
    return 0;
  }
  return (static_cast<std::uint64_t>(creation.dwHighDateTime) << 32) | creation.dwLowDateTime;
}

std::vector<TProcessTableEntry> ProcessTable() {
  std::vector<TProcessTableEntry> table;
  const TUniqueFile snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) {
    return table;
  }
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
       more = ::Process32NextW(snapshot.get(), &entry)) {
    table.push_back({entry.th32ProcessID, entry.th32ParentProcessID});
  }
  return table;
}

} // namespace platform
