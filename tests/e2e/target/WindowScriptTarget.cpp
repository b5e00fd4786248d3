// A stand-in for the program the launcher starts. Beside itself it reads "windows.txt", one window a
// line: <delay in ms> <class> <parent: "-" or the line number, from 0, of an earlier window>
// <"shown" or "hidden">. It first writes "record.txt" beside itself (process id, command line,
// current directory, priority class), then creates each window once its delay has passed, and ends
// when one of its top-level windows is closed.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ScriptedWindow {
  std::chrono::milliseconds delay{};
  std::wstring className;
  int parent = -1;
  bool shown = true;
};

fs::path ExeDir() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return fs::path(path).parent_path();
}

std::vector<ScriptedWindow> ReadScript(const fs::path& file) {
  std::vector<ScriptedWindow> script;
  std::wifstream in(file);
  std::wstring line;
  while (std::getline(in, line)) {
    std::wistringstream fields(line);
    long long delayMs = 0;
    std::wstring parent;
    std::wstring visibility;
    ScriptedWindow window;
    if (fields >> delayMs >> window.className >> parent >> visibility) {
      window.delay = std::chrono::milliseconds(delayMs);
      window.parent = parent == L"-" ? -1 : std::stoi(parent);
      window.shown = visibility == L"shown";
      script.push_back(window);
    }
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

// Written under another name first, so that a reader never sees half a record.
void WriteRecord(const fs::path& dir) {
  std::wstring currentDir(MAX_PATH, L'\0');
  currentDir.resize(::GetCurrentDirectoryW(static_cast<DWORD>(currentDir.size()), currentDir.data()));
  const fs::path partial = dir / L"record.partial";
  {
    std::ofstream out(partial, std::ios::binary);
    out << "process_id=" << ::GetCurrentProcessId() << "\n"
        << "command_line=" << Utf8(::GetCommandLineW()) << "\n"
        << "current_directory=" << Utf8(currentDir) << "\n"
        << "priority_class=" << ::GetPriorityClass(::GetCurrentProcess()) << "\n";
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

HWND Create(const ScriptedWindow& window, HWND parent) {
  RegisterClassOnce(window.className);
  const DWORD visibility = window.shown ? WS_VISIBLE : 0;
  if (parent == nullptr) {
    return ::CreateWindowExW(0, window.className.c_str(), window.className.c_str(),
                             WS_OVERLAPPEDWINDOW | visibility, 40, 40, 320, 200, nullptr, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
  }
  return ::CreateWindowExW(0, window.className.c_str(), window.className.c_str(), WS_CHILD | visibility, 10,
                           10, 120, 40, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const fs::path dir = ExeDir();
  WriteRecord(dir);
  const std::vector<ScriptedWindow> script = ReadScript(dir / L"windows.txt");
  std::vector<HWND> created;
  const auto start = std::chrono::steady_clock::now();
  ::SetTimer(nullptr, 0, 10, nullptr);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    while (created.size() < script.size() && script[created.size()].delay <= elapsed) {
      const ScriptedWindow& next = script[created.size()];
      created.push_back(Create(next, next.parent < 0 ? nullptr : created[static_cast<size_t>(next.parent)]));
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
