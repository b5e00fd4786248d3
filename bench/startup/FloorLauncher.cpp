// The floor of any launcher: a program whose entry point starts the program named on its command line,
// as the launcher does (its path quoted, then "/ns"), and waits until that program takes input (its window
// up and its messages read) before it ends. No window, no settings, no picture, no C runtime: it imports
// kernel32 and user32 only, what the launcher's own entry imports. So the time from its start to the
// program's window is what any launcher's start costs the program.
// Usage: startup_floor_launcher PROGRAM   (PROGRAM's path, quoted or not)
#include <windows.h>

namespace {

// The program waits at most this long for the started program before it ends.
constexpr DWORD kWaitMs = 10000;
// Room for the longest path CreateProcessW takes, the quotes and " /ns".
constexpr int kCommandLineChars = 32768;

const wchar_t* SkipBlanks(const wchar_t* text) {
  while (*text == L' ' || *text == L'\t') {
    ++text;
  }
  return text;
}

// The first argument of the command line, as quoted or not; ends at a closing quote or a blank.
const wchar_t* SkipArgument(const wchar_t* text) {
  if (*text == L'"') {
    ++text;
    while (*text != L'\0' && *text != L'"') {
      ++text;
    }
    return *text == L'"' ? text + 1 : text;
  }
  while (*text != L'\0' && *text != L' ' && *text != L'\t') {
    ++text;
  }
  return text;
}

// The program's path (its quotes dropped) into `path`, its command line `"PATH" /ns` into `commandLine`.
bool TargetFromCommandLine(wchar_t* path, wchar_t* commandLine) {
  const wchar_t* from = SkipBlanks(SkipArgument(::GetCommandLineW()));
  const wchar_t* end = SkipArgument(from);
  if (*from == L'"') {
    ++from;
    end = end > from && end[-1] == L'"' ? end - 1 : end;
  }
  const int length = static_cast<int>(end - from);
  constexpr wchar_t kParameters[] = L"\" /ns";
  constexpr int kParametersChars = sizeof(kParameters) / sizeof(kParameters[0]);
  if (length == 0 || length + 1 + kParametersChars > kCommandLineChars) {
    return false;
  }
  commandLine[0] = L'"';
  for (int i = 0; i < length; ++i) {
    path[i] = from[i];
    commandLine[1 + i] = from[i];
  }
  path[length] = L'\0';
  for (int i = 0; i < kParametersChars; ++i) {
    commandLine[1 + length + i] = kParameters[i];
  }
  return true;
}

struct Handle {
  HANDLE handle;
  ~Handle() { ::CloseHandle(handle); }
};

} // namespace

// The process's entry point: no C runtime start-up before it.
extern "C" void __stdcall FloorLauncherEntry() {
  // From the heap, not the stack: a frame this large would need the C runtime's stack probe.
  const HANDLE heap = ::GetProcessHeap();
  auto* path = static_cast<wchar_t*>(::HeapAlloc(heap, 0, 2 * kCommandLineChars * sizeof(wchar_t)));
  wchar_t* commandLine = path + kCommandLineChars;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION created{};
  const bool started =
      path != nullptr && TargetFromCommandLine(path, commandLine) &&
      ::CreateProcessW(path, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &created);
  if (started) {
    const Handle thread{created.hThread};
    const Handle process{created.hProcess};
    ::WaitForInputIdle(process.handle, kWaitMs);
  }
  ::ExitProcess(started ? 0 : 1);
}
