// A stand-in for the program the launcher starts. Beside itself it reads "windows.txt", one step a
// line, each taken once its delay has passed:
//   <delay in ms> <class> <parent: "-" or the line number, from 0, of an earlier window> <"shown" or
//   "hidden"> <delay in ms> start <path of a program, relative to this one's folder> <delay in ms>
//   start-breakaway <path, as for start> <delay in ms> exit
// A program started by start-breakaway leaves the job this one is in, where the job allows it.
// It first adds a line to "starts.txt" beside itself and writes "record.txt" (process id, command
// line, current directory, priority class, start-up flags, show command and title, and whether a line
// written to its standard output was taken), then takes the steps in order, and ends at an exit step
// or when one of its top-level windows is closed. Built as a console program too.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class StepKind { Window, Start, StartBreakaway, Exit };

struct ScriptedStep {
  StepKind kind = StepKind::Window;
  std::chrono::milliseconds delay{};
  // The window's class, or the program to start.
  std::wstring name;
  int parent = -1;
  bool shown = true;
};

fs::path ExeDir() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return fs::path(path).parent_path();
}

std::vector<ScriptedStep> ReadScript(const fs::path& file) {
  std::vector<ScriptedStep> script;
  std::wifstream in(file);
  std::wstring line;
  while (std::getline(in, line)) {
    std::wistringstream fields(line);
    long long delayMs = 0;
    ScriptedStep step;
    if (!(fields >> delayMs >> step.name)) {
      continue;
    }
    step.delay = std::chrono::milliseconds(delayMs);
    std::wstring parent;
    std::wstring visibility;
    if (step.name == L"exit") {
      step.kind = StepKind::Exit;
    } else if (step.name == L"start" || step.name == L"start-breakaway") {
      step.kind = step.name == L"start" ? StepKind::Start : StepKind::StartBreakaway;
      std::getline(fields >> std::ws, step.name);
    } else if (fields >> parent >> visibility) {
      step.parent = parent == L"-" ? -1 : std::stoi(parent);
      step.shown = visibility == L"shown";
    } else {
      continue;
    }
    script.push_back(step);
  }
  return script;
}

std::string Utf8(const std::wstring& text) {
  std::string bytes(
      static_cast<size_t>(::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr)),
      '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                        nullptr);
  bytes.pop_back();
  return bytes;
}

// Only the console build writes: the windowed one may have been handed a console that is not its own.
bool WritesOutput() {
#ifndef SCRIPT_TARGET_CONSOLE
  return false;
#endif
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  constexpr char kLine[] = "started\r\n";
  DWORD written = 0;
  return output != nullptr && output != INVALID_HANDLE_VALUE &&
         ::WriteFile(output, kLine, sizeof(kLine) - 1, &written, nullptr) && written == sizeof(kLine) - 1;
}

// Written under another name first, so that a reader never sees half a record.
void WriteRecord(const fs::path& dir) {
  std::ofstream(dir / L"starts.txt", std::ios::app) << ::GetCurrentProcessId() << "\n";
  std::wstring currentDir(MAX_PATH, L'\0');
  currentDir.resize(::GetCurrentDirectoryW(static_cast<DWORD>(currentDir.size()), currentDir.data()));
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  ::GetStartupInfoW(&startup);
  const fs::path partial = dir / L"record.partial";
  {
    std::ofstream out(partial, std::ios::binary);
    out << "process_id=" << ::GetCurrentProcessId() << "\n"
        << "command_line=" << Utf8(::GetCommandLineW()) << "\n"
        << "current_directory=" << Utf8(currentDir) << "\n"
        << "priority_class=" << ::GetPriorityClass(::GetCurrentProcess()) << "\n"
        << "startup_flags=" << startup.dwFlags << "\n"
        << "show_window=" << startup.wShowWindow << "\n"
        << "title=" << (startup.lpTitle != nullptr ? Utf8(startup.lpTitle) : "") << "\n"
        << "wrote_output=" << (WritesOutput() ? 1 : 0) << "\n";
  }
  ::MoveFileExW(partial.c_str(), (dir / L"record.txt").c_str(), MOVEFILE_REPLACE_EXISTING);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE && ::GetParent(window) == nullptr) {
    ::PostQuitMessage(0);
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

void RegisterClassOnce(const std::wstring& className) {
  WNDCLASSW windowClass{};
  if (::GetClassInfoW(::GetModuleHandleW(nullptr), className.c_str(), &windowClass)) {
    return;
  }
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = className.c_str();
  ::RegisterClassW(&windowClass);
}

HWND Create(const ScriptedStep& window, HWND parent) {
  RegisterClassOnce(window.name);
  const DWORD visibility = window.shown ? WS_VISIBLE : 0;
  if (parent == nullptr) {
    return ::CreateWindowExW(0, window.name.c_str(), window.name.c_str(), WS_OVERLAPPEDWINDOW | visibility,
                             40, 40, 320, 200, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  }
  return ::CreateWindowExW(0, window.name.c_str(), window.name.c_str(), WS_CHILD | visibility, 10, 10, 120,
                           40, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

// Started in its own folder; the handles are let go at once, the program runs on by itself.
void StartProgram(const fs::path& program, DWORD flags) {
  std::wstring commandLine = L"\"" + program.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                       program.parent_path().c_str(), &startup, &info)) {
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
  }
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const fs::path dir = ExeDir();
  WriteRecord(dir);
  const std::vector<ScriptedStep> script = ReadScript(dir / L"windows.txt");
  // One entry a step taken, so that a window's parent is found by its line number.
  std::vector<HWND> taken;
  const auto start = std::chrono::steady_clock::now();
  ::SetTimer(nullptr, 0, 10, nullptr);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    while (taken.size() < script.size() && script[taken.size()].delay <= elapsed) {
      const ScriptedStep& next = script[taken.size()];
      switch (next.kind) {
      case StepKind::Exit:
        return 0;
      case StepKind::Start:
      case StepKind::StartBreakaway:
        StartProgram(dir / next.name, next.kind == StepKind::Start ? 0 : CREATE_BREAKAWAY_FROM_JOB);
        taken.push_back(nullptr);
        break;
      case StepKind::Window:
        taken.push_back(Create(next, next.parent < 0 ? nullptr : taken[static_cast<size_t>(next.parent)]));
        break;
      }
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
