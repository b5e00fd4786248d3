// The start-up benchmark's probes: programs started and opened, their windows found and asked to
// close, the screen's colour read.
#include "Probe.h"

#include <tlhelp32.h>

#include <stdexcept>

namespace startup {

namespace {

// Empty or 0 fields match any window.
struct WindowSearch {
  DWORD processId;
  std::wstring className;
  std::wstring caption;
  HWND found = nullptr;
};

BOOL CALLBACK Match(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<WindowSearch*>(param);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if ((search.processId != 0 && owner != search.processId) || !::IsWindowVisible(window)) {
    return TRUE;
  }
  wchar_t text[256] = {};
  ::GetClassNameW(window, text, 256);
  if (!search.className.empty() && search.className != text) {
    return TRUE;
  }
  ::GetWindowTextW(window, text, 256);
  if (!search.caption.empty() && search.caption != text) {
    return TRUE;
  }
  search.found = window;
  return FALSE;
}

std::optional<HWND> FindVisible(WindowSearch search) {
  ::EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
  return search.found != nullptr ? std::optional(search.found) : std::nullopt;
}

BOOL CALLBACK AskToClose(HWND window, LPARAM processId) {
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner == static_cast<DWORD>(processId)) {
    ::PostMessageW(window, WM_CLOSE, 0, 0);
  }
  return TRUE;
}

SystemTicks CreationTime(HANDLE process) {
  FILETIME created{};
  FILETIME exited{};
  FILETIME kernel{};
  FILETIME user{};
  ::GetProcessTimes(process, &created, &exited, &kernel, &user);
  return ToTicks(created);
}

} // namespace

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

Child Child::Start(const std::filesystem::path& program, const std::filesystem::path& currentDir,
                   HANDLE output, const std::wstring& arguments) {
  std::wstring commandLine = L"\"" + program.wstring() + L"\"";
  if (!arguments.empty()) {
    commandLine += L" " + arguments;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  if (output != nullptr) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
  }
  // Wine creates the session's desktop, a shell process, on the first call that needs it, as a child
  // of the calling process. On a user's desktop it exists before any program starts: made here, it is
  // neither counted in the program's time nor taken for a program the launcher started.
  ::GetDesktopWindow();
  PROCESS_INFORMATION info{};
  const auto started = Clock::now();
  const SystemTicks startedTicks = PreciseSystemTicks();
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, output != nullptr, 0, nullptr,
                        currentDir.c_str(), &startup, &info)) {
    throw std::runtime_error("cannot start " + program.string());
  }
  ::CloseHandle(info.hThread);
  return Child(UniqueHandle(info.hProcess), info.dwProcessId, started, startedTicks);
}

SystemTicks Child::CreatedAt() const {
  return CreationTime(Handle());
}

std::optional<Child> Child::Open(DWORD processId) {
  HANDLE handle =
      ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
  if (handle == nullptr) {
    return std::nullopt;
  }
  return Child(UniqueHandle(handle), processId, Clock::now(), PreciseSystemTicks());
}

Child::~Child() {
  if (handle_ != nullptr && !HasEnded()) {
    ::TerminateProcess(Handle(), 1);
    ::WaitForSingleObject(Handle(), 5000);
  }
}

DWORD Child::ExitCode() const {
  DWORD code = 0;
  ::GetExitCodeProcess(Handle(), &code);
  return code;
}

void Child::Close() const {
  ::EnumWindows(AskToClose, static_cast<LPARAM>(id_));
  if (::WaitForSingleObject(Handle(), 5000) != WAIT_OBJECT_0) {
    ::TerminateProcess(Handle(), 1);
    ::WaitForSingleObject(Handle(), 5000);
  }
}

std::optional<HWND> VisibleWindowOf(DWORD processId, const std::wstring& caption) {
  return FindVisible({processId, {}, caption});
}

std::optional<HWND> VisibleWindowOfClass(const std::wstring& className) {
  return FindVisible({0, className, {}});
}

COLORREF ScreenColourAtCentre(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  const HDC screen = ::GetDC(nullptr);
  const COLORREF colour = ::GetPixel(screen, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  ::ReleaseDC(nullptr, screen);
  return colour;
}

std::optional<DWORD> ChildProcessOf(const Child& parent) {
  const UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
       more = ::Process32NextW(snapshot.get(), &entry)) {
    if (entry.th32ParentProcessID != parent.Id()) {
      continue;
    }
    const UniqueHandle child(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    if (child != nullptr && CreationTime(child.get()) >= CreationTime(parent.Handle())) {
      return entry.th32ProcessID;
    }
  }
  return std::nullopt;
}

} // namespace startup
