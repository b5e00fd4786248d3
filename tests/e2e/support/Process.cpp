// The tests' processes: started into a group that ends them all, opened, waited for and killed.
#include "support/Process.h"

#include "support/Poll.h"

#include <stdexcept>
#include <string>

namespace e2e {

ProcessGroup::ProcessGroup() : job_(::CreateJobObjectW(nullptr, nullptr)) {
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  ::SetInformationJobObject(Handle(), JobObjectExtendedLimitInformation, &limits, sizeof(limits));
}

ProcessGroup::~ProcessGroup() {
  ::TerminateJobObject(Handle(), 1);
  // Their files can be removed only once they are gone.
  PollUntil(5s, [&] {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
    ::QueryInformationJobObject(Handle(), JobObjectBasicAccountingInformation, &accounting,
                                sizeof(accounting), nullptr);
    return accounting.ActiveProcesses == 0;
  });
}

Process Process::Start(const std::filesystem::path& program, const std::filesystem::path& currentDir,
                       const ProcessGroup& group, const StartOptions& options) {
  std::wstring commandLine = L"\"" + program.wstring() + L"\"";
  if (!options.arguments.empty()) {
    commandLine += L" " + options.arguments;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  if (options.showCommand) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = *options.showCommand;
  }
  std::wstring title = options.title.value_or(L"");
  if (options.title) {
    startup.lpTitle = title.data();
  }
  startup.dwFlags |= options.startupFlags;
  if (options.output != nullptr) {
    startup.dwFlags |= STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = options.output;
    startup.hStdError = options.output;
  }
  // Wine creates the session's desktop, a shell process, on the first call that needs it, as a child of
  // the calling process. Made here, it is never the child of a program under test: it would be counted
  // among the processes the launcher started, and ended with the program's group.
  ::GetDesktopWindow();
  PROCESS_INFORMATION info{};
  // Suspended until it is in the group, so that nothing it starts can escape. Wine now and then fails
  // a process's creation with an internal error that a second try a moment later does not meet.
  const auto create = [&] {
    return ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, options.output != nullptr,
                            CREATE_SUSPENDED | (options.fromShell ? DETACHED_PROCESS : 0) |
                                options.priorityClass,
                            nullptr, currentDir.c_str(), &startup, &info) != FALSE;
  };
  bool created = create();
  if (!created && ::GetLastError() == ERROR_INTERNAL_ERROR) {
    ::Sleep(100);
    created = create();
  }
  if (!created) {
    const DWORD error = ::GetLastError();
    throw std::runtime_error("cannot start " + program.string() + ": error " + std::to_string(error));
  }
  const UniqueHandle thread(info.hThread);
  Process process(UniqueHandle(info.hProcess), info.dwProcessId);
  ::AssignProcessToJobObject(group.Handle(), process.Handle());
  // Wine drops a class named at creation together with CREATE_SUSPENDED; set before it runs, it is kept.
  if (options.priorityClass != 0) {
    ::SetPriorityClass(process.Handle(), options.priorityClass);
  }
  ::ResumeThread(thread.get());
  return process;
}

std::optional<Process> Process::Open(DWORD processId) {
  HANDLE handle =
      ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
  if (handle == nullptr) {
    return std::nullopt;
  }
  return Process(UniqueHandle(handle), processId);
}

Process::~Process() {
  if (handle_ != nullptr) {
    Kill();
  }
}

bool Process::IsRunning() const {
  return ::WaitForSingleObject(Handle(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> Process::WaitForExit(std::chrono::milliseconds timeout) const {
  if (::WaitForSingleObject(Handle(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD exitCode = 0;
  ::GetExitCodeProcess(Handle(), &exitCode);
  return exitCode;
}

void Process::Kill() const {
  if (IsRunning()) {
    ::TerminateProcess(Handle(), 1);
    ::WaitForSingleObject(Handle(), 5000);
  }
}

} // namespace e2e
