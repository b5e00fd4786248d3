/* A stand-in for a program that speaks to its splash through splashclient.h, written in C89 so that
 * its build shows the header compiles as C89. Beside itself it reads "speech.txt", one step a line:
 *   status <text, UTF-8>     progress <number>     ready
 *   window                   (shows a top-level window of class "TMainForm")
 *   await <file name>        (waits until the file is beside it)
 *   sleep <ms>               start <path of a program, relative to this one's folder>
 *   exit
 * Beside itself it writes "said.txt": first "launcher <SPLASHLAUNCHER_PID, or -> when it has none>",
 * then for each status, progress and ready "<step> <what the call returned>". After the last step it
 * runs until it is ended or its window is closed. */
#include "splashclient.h"

#include <windows.h>

#define MOST_SCRIPT 16384
#define MOST_PATH 1024

static WCHAR folder[MOST_PATH];
static HWND mainWindow = NULL;

static void Beside(const WCHAR* name, WCHAR* path) {
  lstrcpynW(path, folder, MOST_PATH);
  lstrcatW(path, name);
}

static void Say(const char* line) {
  WCHAR path[MOST_PATH];
  HANDLE file;
  DWORD written = 0;
  Beside(L"said.txt", path);
  file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) {
    return;
  }
  WriteFile(file, line, (DWORD)lstrlenA(line), &written, NULL);
  WriteFile(file, "\r\n", 2, &written, NULL);
  CloseHandle(file);
}

static void SayResult(const char* step, int result) {
  char line[64];
  wsprintfA(line, "%s %d", step, result);
  Say(line);
}

static void Pump(void) {
  MSG message;
  while (PeekMessageW(&message, NULL, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      ExitProcess(0);
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

/* Waits the time, its window answering meanwhile. */
static void Wait(DWORD ms) {
  DWORD start = GetTickCount();
  do {
    Pump();
    MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
  } while (GetTickCount() - start < ms);
}

static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

static void ShowMainWindow(void) {
  WNDCLASSW windowClass;
  ZeroMemory(&windowClass, sizeof(windowClass));
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(NULL);
  windowClass.lpszClassName = L"TMainForm";
  RegisterClassW(&windowClass);
  mainWindow = CreateWindowExW(0, L"TMainForm", L"Speaking target", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200,
                               NULL, NULL, GetModuleHandleW(NULL), NULL);
  ShowWindow(mainWindow, SW_SHOWNORMAL);
  UpdateWindow(mainWindow);
}

static void Start(const WCHAR* relative) {
  WCHAR path[MOST_PATH];
  WCHAR commandLine[MOST_PATH + 2];
  STARTUPINFOW startup;
  PROCESS_INFORMATION created;
  Beside(relative, path);
  wsprintfW(commandLine, L"\"%s\"", path);
  ZeroMemory(&startup, sizeof(startup));
  startup.cb = sizeof(startup);
  if (CreateProcessW(path, commandLine, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &created)) {
    CloseHandle(created.hThread);
    CloseHandle(created.hProcess);
  }
}

static void Await(const WCHAR* name) {
  WCHAR path[MOST_PATH];
  Beside(name, path);
  while (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
    Wait(10);
  }
}

/* A decimal number, with its sign. */
static int Number(const char* text) {
  int sign = 1;
  int value = 0;
  while (*text == ' ') {
    ++text;
  }
  if (*text == '-') {
    sign = -1;
    ++text;
  }
  while (*text >= '0' && *text <= '9') {
    value = value * 10 + (*text - '0');
    ++text;
  }
  return sign * value;
}

static int StartsWith(const char* line, const char* word) {
  int i = 0;
  while (word[i] != 0) {
    if (line[i] != word[i]) {
      return 0;
    }
    ++i;
  }
  return line[i] == 0 || line[i] == ' ';
}

static void Step(char* line) {
  WCHAR argument[MOST_PATH];
  const char* space = line;
  while (*space != 0 && *space != ' ') {
    ++space;
  }
  argument[0] = 0;
  if (*space == ' ') {
    MultiByteToWideChar(CP_UTF8, 0, space + 1, -1, argument, MOST_PATH);
  }
  if (StartsWith(line, "status")) {
    SayResult("status", SplashStatus(argument));
  } else if (StartsWith(line, "progress")) {
    SayResult("progress", SplashProgress(Number(space)));
  } else if (StartsWith(line, "ready")) {
    SayResult("ready", SplashReady());
  } else if (StartsWith(line, "window")) {
    ShowMainWindow();
  } else if (StartsWith(line, "await")) {
    Await(argument);
  } else if (StartsWith(line, "sleep")) {
    Wait((DWORD)Number(space));
  } else if (StartsWith(line, "start")) {
    Start(argument);
  } else if (StartsWith(line, "exit")) {
    ExitProcess(0);
  }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  static char script[MOST_SCRIPT + 1];
  WCHAR path[MOST_PATH];
  WCHAR* last = NULL;
  WCHAR* at;
  char launcher[32];
  WCHAR launcherId[16];
  HANDLE file;
  DWORD read = 0;
  DWORD i;
  char* line;
  (void)instance;
  (void)previous;
  (void)commandLine;
  (void)show;
  GetModuleFileNameW(NULL, folder, MOST_PATH);
  for (at = folder; *at != 0; ++at) {
    if (*at == L'\\') {
      last = at;
    }
  }
  if (last != NULL) {
    last[1] = 0;
  }
  if (GetEnvironmentVariableW(L"SPLASHLAUNCHER_PID", launcherId, 16) == 0) {
    lstrcpyW(launcherId, L"-");
  }
  lstrcpyA(launcher, "launcher ");
  WideCharToMultiByte(CP_ACP, 0, launcherId, -1, launcher + 9, 16, NULL, NULL);
  Say(launcher);
  Beside(L"speech.txt", path);
  file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file != INVALID_HANDLE_VALUE) {
    ReadFile(file, script, MOST_SCRIPT, &read, NULL);
    CloseHandle(file);
  }
  script[read] = 0;
  line = script;
  for (i = 0; i <= read; ++i) {
    if (script[i] == '\n' || script[i] == '\r' || script[i] == 0) {
      script[i] = 0;
      if (*line != 0) {
        Step(line);
      }
      line = script + i + 1;
    }
  }
  for (;;) {
    Wait(1000);
  }
}
