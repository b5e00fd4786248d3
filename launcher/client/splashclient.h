/* splashclient.h: a program's status line, progress and "ready" for the splash of the launcher that
 * started it.
 *
 * Header-only C that compiles as C89 and as C++, with the Windows headers only and no allocation. Each
 * call returns nonzero when a splash took the message and zero otherwise (no launcher, no splash, a
 * splash that is gone or did not answer in time):
 *
 *   SplashStatus(L"Loading plugins...");  the status line, replacing the previous one ("" clears it)
 *   SplashProgress(50);                   the progress bar, 0 to 100; -1 hides it
 *   SplashReady();                        the program is ready: the splash goes
 *
 * The launcher names itself to the program, and to every process the program starts, in the
 * environment variable SPLASHLAUNCHER_PID (its process id in decimal). The splash is its top-level
 * window of class "TSplashForm", which may not be made yet when the program first asks: the first call
 * waits for it up to 2 s, counted from the first call in the module; later calls wait no more. Each
 * message is sent with SendMessageTimeoutW and SMTO_ABORTIFHUNG, waiting at most 100 ms for the
 * answer. A splash still being made takes no message yet, and the system drops one it has not taken
 * when the 100 ms are over: within those first 2 s such a message is sent again (each of the three
 * may come twice and means the same). A status longer than 512 bytes of UTF-16 is cut there, never within a surrogate pair.
 *
 * The calls keep the splash's window between calls in variables of this header's own; call them from
 * one thread at a time. */
#ifndef SPLASHCLIENT_H
#define SPLASHCLIENT_H

#include <windows.h>

#if defined(__cplusplus) || (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L)
#define SPLASHCLIENT_API static inline
#elif defined(__GNUC__)
#define SPLASHCLIENT_API static __inline__
#elif defined(_MSC_VER)
#define SPLASHCLIENT_API static __inline
#else
#define SPLASHCLIENT_API static
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The kinds of WM_COPYDATA message (its dwData) the splash takes. */
#define SPLASHCLIENT_STATUS 1
#define SPLASHCLIENT_PROGRESS 2
#define SPLASHCLIENT_READY 3

#define SPLASHCLIENT_WAIT_MS 2000
#define SPLASHCLIENT_ANSWER_MS 100
#define SPLASHCLIENT_MOST_STATUS_UNITS 256

/* The launcher's process id from the environment; 0 where there is none. */
SPLASHCLIENT_API DWORD SplashClientLauncherId(void) {
  WCHAR digits[16];
  DWORD length = GetEnvironmentVariableW(L"SPLASHLAUNCHER_PID", digits, 16);
  DWORD id = 0;
  DWORD i;
  if (length == 0 || length > 10) {
    return 0;
  }
  for (i = 0; i < length; ++i) {
    if (digits[i] < L'0' || digits[i] > L'9' || id > (0xFFFFFFFFu - (DWORD)(digits[i] - L'0')) / 10) {
      return 0;
    }
    id = id * 10 + (DWORD)(digits[i] - L'0');
  }
  return id;
}

/* The splash window of the launcher's process, visible or hidden; NULL where it has none now. */
SPLASHCLIENT_API HWND SplashClientFindWindow(DWORD launcherId) {
  HWND window = NULL;
  DWORD owner;
  while ((window = FindWindowExW(NULL, window, L"TSplashForm", NULL)) != NULL) {
    owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == launcherId) {
      return window;
    }
  }
  return NULL;
}

/* The time of the module's first call, as GetTickCount gives it. */
SPLASHCLIENT_API DWORD SplashClientFirstCall(void) {
  static DWORD firstCall = 0;
  static int called = 0;
  if (!called) {
    called = 1;
    firstCall = GetTickCount();
  }
  return firstCall;
}

/* The splash window, waited for as the header's comment says. */
SPLASHCLIENT_API HWND SplashClientWindow(void) {
  static HWND found = NULL;
  DWORD firstLook = SplashClientFirstCall();
  DWORD launcherId = SplashClientLauncherId();
  DWORD owner = 0;
  HWND window;
  if (launcherId == 0) {
    return NULL;
  }
  if (found != NULL && GetWindowThreadProcessId(found, &owner) != 0 && owner == launcherId) {
    return found;
  }
  for (;;) {
    window = SplashClientFindWindow(launcherId);
    if (window != NULL || GetTickCount() - firstLook >= SPLASHCLIENT_WAIT_MS) {
      break;
    }
    Sleep(10);
  }
  found = window;
  return window;
}

/* Sends one message; nonzero when the splash took it. */
SPLASHCLIENT_API int SplashClientSend(ULONG_PTR kind, const void* data, DWORD bytes) {
  COPYDATASTRUCT message;
  DWORD_PTR answer = 0;
  HWND window = SplashClientWindow();
  if (window == NULL) {
    return 0;
  }
  message.dwData = kind;
  message.cbData = bytes;
  message.lpData = (PVOID)data;
  while (SendMessageTimeoutW(window, WM_COPYDATA, 0, (LPARAM)&message, SMTO_ABORTIFHUNG,
                             SPLASHCLIENT_ANSWER_MS, &answer) == 0) {
    if (GetLastError() != ERROR_TIMEOUT || GetTickCount() - SplashClientFirstCall() >= SPLASHCLIENT_WAIT_MS ||
        SplashClientWindow() != window) {
      return 0;
    }
    /* A hung splash fails at once: no spinning meanwhile. */
    Sleep(10);
  }
  return answer != 0;
}

/* The status line; NULL or "" clears it. */
SPLASHCLIENT_API int SplashStatus(const wchar_t* text) {
  DWORD units = 0;
  wchar_t last = 0;
  while (text != NULL && text[units] != 0) {
    if (units == SPLASHCLIENT_MOST_STATUS_UNITS) {
      /* The first half of a surrogate pair is not sent without its second. */
      if (last >= 0xD800 && last <= 0xDBFF) {
        --units;
      }
      break;
    }
    last = text[units];
    ++units;
  }
  return SplashClientSend(SPLASHCLIENT_STATUS, units > 0 ? text : NULL, units * (DWORD)sizeof(wchar_t));
}

/* The progress bar, 0 to 100 (values outside are taken as the nearest); -1 hides it. */
SPLASHCLIENT_API int SplashProgress(int percent) {
  LONG value = (LONG)percent;
  return SplashClientSend(SPLASHCLIENT_PROGRESS, &value, (DWORD)sizeof(value));
}

/* The program is ready: the splash goes, after its minimum time and fade-out where the settings ask. */
SPLASHCLIENT_API int SplashReady(void) {
  return SplashClientSend(SPLASHCLIENT_READY, NULL, 0);
}

#ifdef __cplusplus
}
#endif

#endif
