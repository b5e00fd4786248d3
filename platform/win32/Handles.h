#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace platform {

// Owners of the Win32 handles the platform layer holds.

struct TKernelHandleCloser {
  void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using TUniqueHandle = std::unique_ptr<void, TKernelHandleCloser>;

// A file handle, which the system reports as INVALID_HANDLE_VALUE rather than null on failure.
class TUniqueFile {
public:
  explicit TUniqueFile(HANDLE handle) : FHandle(handle) {}
  TUniqueFile(const TUniqueFile&) = delete;
  TUniqueFile& operator=(const TUniqueFile&) = delete;
  ~TUniqueFile() {
    if (Valid()) {
      ::CloseHandle(FHandle);
    }
  }
  HANDLE get() const { return FHandle; }
  bool Valid() const { return FHandle != INVALID_HANDLE_VALUE; }
  explicit operator bool() const { return Valid(); }
  // Closes now, so that a failure to close (a delayed write error) can be reported, and so that the
  // file can replace another.
  bool Close() {
    const HANDLE handle = FHandle;
    FHandle = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) != FALSE;
  }

private:
  HANDLE FHandle;
};

struct TGdiObjectDeleter {
  void operator()(HGDIOBJ object) const { ::DeleteObject(object); }
};
using TUniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, TGdiObjectDeleter>;

struct TMemoryDcDeleter {
  void operator()(HDC dc) const { ::DeleteDC(dc); }
};
using TUniqueMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, TMemoryDcDeleter>;

struct TWindowDestroyer {
  void operator()(HWND window) const { ::DestroyWindow(window); }
};
using TUniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, TWindowDestroyer>;

// A window's device context, or with no window the screen's, for the length of a scope.
class TWindowDc {
public:
  explicit TWindowDc(HWND window = nullptr) : FWindow(window), FDc(::GetDC(window)) {}
  ~TWindowDc() {
    if (FDc != nullptr) {
      ::ReleaseDC(FWindow, FDc);
    }
  }
  TWindowDc(const TWindowDc&) = delete;
  TWindowDc& operator=(const TWindowDc&) = delete;
  HDC Get() const { return FDc; }

private:
  HWND FWindow;
  HDC FDc;
};

// A GDI object selected into a device context for the length of a scope.
class TSelection {
public:
  TSelection(HDC dc, HGDIOBJ object) : FDc(dc), FPrevious(::SelectObject(dc, object)) {}
  ~TSelection() { ::SelectObject(FDc, FPrevious); }
  TSelection(const TSelection&) = delete;
  TSelection& operator=(const TSelection&) = delete;

private:
  HDC FDc;
  HGDIOBJ FPrevious;
};

// BeginPaint and EndPaint around the painting of one WM_PAINT.
class TPaintScope {
public:
  explicit TPaintScope(HWND window) : FWindow(window) { ::BeginPaint(window, &FPaint); }
  ~TPaintScope() { ::EndPaint(FWindow, &FPaint); }
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;
  HDC Dc() const { return FPaint.hdc; }

private:
  HWND FWindow;
  PAINTSTRUCT FPaint{};
};

} // namespace platform
