// The desktop as the end-to-end tests see it: a process's windows, their texts, error boxes, and
// the screen's pixels.
#include "support/DesktopWindows.h"

#include "support/Poll.h"

#include <algorithm>
#include <memory>

namespace e2e {

namespace {

struct Search {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectIfOwned(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<Search*>(param);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner == search.processId) {
    search.found.push_back(window);
  }
  return TRUE;
}

BOOL CALLBACK Collect(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

std::vector<HWND> WindowsAndDescendantsOf(DWORD processId) {
  std::vector<HWND> all;
  for (HWND window : TopLevelWindowsOf(processId)) {
    all.push_back(window);
    const std::vector<HWND> descendants = DescendantsOf(window);
    all.insert(all.end(), descendants.begin(), descendants.end());
  }
  return all;
}

struct ScreenDcReleaser {
  void operator()(HDC dc) const { ::ReleaseDC(nullptr, dc); }
};

std::unique_ptr<HDC__, ScreenDcReleaser> ScreenDc() {
  return std::unique_ptr<HDC__, ScreenDcReleaser>(::GetDC(nullptr));
}

std::optional<HWND> WaitForWindow(std::chrono::milliseconds timeout, auto findOne) {
  std::optional<HWND> found;
  PollUntil(timeout, [&] {
    found = findOne();
    return found.has_value();
  });
  return found;
}

} // namespace

std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
  Search search{processId, {}};
  ::EnumWindows(CollectIfOwned, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> DescendantsOf(HWND window) {
  std::vector<HWND> descendants;
  ::EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&descendants));
  return descendants;
}

std::wstring ClassNameOf(HWND window) {
  wchar_t name[256] = {};
  ::GetClassNameW(window, name, 256);
  return name;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::optional<HWND> WaitForVisibleWindow(DWORD processId, const std::wstring& caption,
                                         std::chrono::milliseconds timeout) {
  return WaitForWindow(timeout, [&]() -> std::optional<HWND> {
    for (HWND window : TopLevelWindowsOf(processId)) {
      if (::IsWindowVisible(window) && TextOf(window) == caption) {
        return window;
      }
    }
    return std::nullopt;
  });
}

std::optional<HWND> WaitForVisibleWindowOfClass(DWORD processId, const std::wstring& className,
                                                std::chrono::milliseconds timeout) {
  return WaitForWindow(timeout, [&]() -> std::optional<HWND> {
    for (HWND window : WindowsAndDescendantsOf(processId)) {
      if (::IsWindowVisible(window) && ClassNameOf(window) == className) {
        return window;
      }
    }
    return std::nullopt;
  });
}

bool WaitForWindowsOfClasses(DWORD processId, const std::vector<std::wstring>& classNames,
                             std::chrono::milliseconds timeout) {
  return PollUntil(timeout, [&] {
    std::vector<std::wstring> present;
    for (HWND window : WindowsAndDescendantsOf(processId)) {
      present.push_back(ClassNameOf(window));
    }
    return std::ranges::all_of(classNames, [&](const std::wstring& name) {
      return std::ranges::find(present, name) != present.end();
    });
  });
}

std::optional<ErrorBox> WaitForErrorBox(DWORD processId, std::chrono::milliseconds timeout) {
  std::optional<ErrorBox> box;
  PollUntil(timeout, [&] {
    for (HWND window : TopLevelWindowsOf(processId)) {
      if (!::IsWindowVisible(window) || ClassNameOf(window) != L"#32770") {
        continue;
      }
      std::wstring text;
      for (HWND control : DescendantsOf(window)) {
        if (ClassNameOf(control) == L"Static") {
          text += TextOf(control);
        }
      }
      if (!text.empty()) {
        box = ErrorBox{window, TextOf(window), text};
        return true;
      }
    }
    return false;
  });
  return box;
}

void PressOk(const ErrorBox& box) {
  ::PostMessageW(box.window, WM_COMMAND, IDOK, 0);
}

COLORREF ScreenPixel(POINT point) {
  return ::GetPixel(ScreenDc().get(), point.x, point.y);
}

std::vector<COLORREF> ScreenPixels(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const auto screenDc = ScreenDc();
  const HDC screen = screenDc.get();
  const HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HDC memory = ::CreateCompatibleDC(screen);
  const HGDIOBJ previous = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  ::GdiFlush();
  std::vector<COLORREF> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  const auto* bytes = static_cast<const BYTE*>(bits);
  for (size_t i = 0; bytes != nullptr && i < pixels.size(); ++i) {
    pixels[i] = RGB(bytes[4 * i + 2], bytes[4 * i + 1], bytes[4 * i]);
  }
  ::SelectObject(memory, previous);
  ::DeleteDC(memory);
  ::DeleteObject(bitmap);
  return pixels;
}

int ScreenDpi() {
  return ::GetDeviceCaps(ScreenDc().get(), LOGPIXELSX);
}

std::string Utf8(const std::wstring& text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
  return bytes;
}

} // namespace e2e
