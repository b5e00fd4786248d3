// A target that, like many real programs, takes a while before its main window shows: the delay in
// milliseconds is the first line of "startup_target.txt" beside it. Where the second line is "speak" it
// speaks to its splash (splashclient.h): a status and a progress as it starts, before its delay, and
// another status once its window is made. It runs until its window is closed.
#include "splashclient.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr auto kClassName = L"StartupTargetWindow";

struct Behaviour {
  int delayMs = 0;
  bool speaks = false;
};

Behaviour ReadBehaviour() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  std::ifstream in(std::filesystem::path(path).parent_path() / "startup_target.txt");
  Behaviour behaviour;
  std::string word;
  in >> behaviour.delayMs >> word;
  behaviour.speaks = word == "speak";
  return behaviour;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_PAINT: {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    RECT client;
    ::GetClientRect(window, &client);
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextW(dc, L"The target program's main window", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::EndPaint(window, &paint);
    return 0;
  }
  case WM_DESTROY:
    ::PostQuitMessage(0);
    return 0;
  default:
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const Behaviour behaviour = ReadBehaviour();
  // A program shows its window first when it has no time to wait: it speaks after.
  if (behaviour.speaks && behaviour.delayMs > 0) {
    SplashStatus(L"Loading the program");
    SplashProgress(10);
  }
  ::Sleep(static_cast<DWORD>(behaviour.delayMs));
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kClassName;
  ::RegisterClassW(&windowClass);
  ::CreateWindowExW(0, kClassName, L"Target program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 60, 640, 400,
                    nullptr, nullptr, instance, nullptr);
  if (behaviour.speaks) {
    SplashStatus(L"Ready");
  }
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
