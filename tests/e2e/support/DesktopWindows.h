// The desktop as the end-to-end tests see it: a process's windows, waited for, error boxes read and
// answered, the screen's pixels.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Top-level windows of one process only: other programs may show windows on the same display.
std::vector<HWND> TopLevelWindowsOf(DWORD processId);
std::vector<HWND> DescendantsOf(HWND window);

std::wstring ClassNameOf(HWND window);
std::wstring TextOf(HWND window);

// A visible top-level window of the process with the given caption, once one shows up.
std::optional<HWND> WaitForVisibleWindow(DWORD processId, const std::wstring& caption,
                                         std::chrono::milliseconds timeout);
// A visible window of the process, top-level or child, of the given class.
std::optional<HWND> WaitForVisibleWindowOfClass(DWORD processId, const std::wstring& className,
                                                std::chrono::milliseconds timeout);
// Every window of the process, top-level or child, of the given class exists (visible or not).
bool WaitForWindowsOfClasses(DWORD processId, const std::vector<std::wstring>& classNames,
                             std::chrono::milliseconds timeout);

struct ErrorBox {
  HWND window = nullptr;
  std::wstring caption;
  std::wstring text;
};

// The system's message box of the process, once its text has appeared: the text is filled in a
// moment after the box's window shows.
std::optional<ErrorBox> WaitForErrorBox(DWORD processId, std::chrono::milliseconds timeout);
void PressOk(const ErrorBox& box);

COLORREF ScreenPixel(POINT point);
// The screen's pixels over the rectangle, rows from the top, in one copy.
std::vector<COLORREF> ScreenPixels(const RECT& area);
int ScreenDpi();

std::string Utf8(const std::wstring& text);

} // namespace e2e
