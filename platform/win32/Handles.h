// Owners of the Win32 handles the layers above hold (kernel objects, files, bitmaps, memory device
// contexts, windows, fonts), and scopes for a device context and a painting.
#pragma once

#include <windows.h>

#include <utility>

namespace platform {

// One owner of a handle at a time, released when the owner goes. TKind gives the handle's type, the
// value that stands for none, and the call that releases it.
template <class TKind> class TUniqueOwner {
public:
  using THandle = typename TKind::THandle;

  TUniqueOwner() = default;
  explicit TUniqueOwner(THandle handle) : FHandle(handle) {}
  TUniqueOwner(TUniqueOwner&& other) noexcept : FHandle(other.release()) {}
  TUniqueOwner& operator=(TUniqueOwner&& other) noexcept {
    reset(other.release());
    return *this;
  }
  TUniqueOwner(const TUniqueOwner&) = delete;
  TUniqueOwner& operator=(const TUniqueOwner&) = delete;
  ~TUniqueOwner() { reset(); }

  THandle get() const { return FHandle; }
  bool Valid() const { return FHandle != TKind::None(); }
  explicit operator bool() const { return Valid(); }

  // Gives the handle up without releasing it.
  THandle release() { return std::exchange(FHandle, TKind::None()); }
  // Releases the handle held, if any, and holds the one given.
  void reset(THandle handle = TKind::None()) {
    if (const THandle previous = std::exchange(FHandle, handle); previous != TKind::None()) {
      TKind::Release(previous);
    }
  }
  // Releases now, so that a failure to release (a file's delayed write error) can be reported, and so
  // that a file closed can replace another.
  bool Close() { return TKind::Release(release()); }

private:
  THandle FHandle = TKind::None();
};

namespace details {

struct TKernelHandleKind {
  using THandle = HANDLE;
  static THandle None() { return nullptr; }
  static bool Release(THandle handle) { return ::CloseHandle(handle) != FALSE; }
};

// Files and tool-help snapshots, which the system reports as INVALID_HANDLE_VALUE rather than null on
// failure.
struct TFileHandleKind {
  using THandle = HANDLE;
  static THandle None() { return INVALID_HANDLE_VALUE; }
  static bool Release(THandle handle) { return ::CloseHandle(handle) != FALSE; }
};

struct TBitmapKind {
  using THandle = HBITMAP;
  static THandle None() { return nullptr; }
  static bool Release(THandle bitmap) { return ::DeleteObject(bitmap) != FALSE; }
};

struct TFontKind {
  using THandle = HFONT;
  static THandle None() { return nullptr; }
  static bool Release(THandle font) { return ::DeleteObject(font) != FALSE; }
};

struct TMemoryDcKind {
  using THandle = HDC;
  static THandle None() { return nullptr; }
  static bool Release(THandle dc) { return ::DeleteDC(dc) != FALSE; }
};

struct TWindowKind {
  using THandle = HWND;
  static THandle None() { return nullptr; }
  static bool Release(THandle window) { return ::DestroyWindow(window) != FALSE; }
};

} // namespace details

using TUniqueHandle = TUniqueOwner<details::TKernelHandleKind>;
using TUniqueFile = TUniqueOwner<details::TFileHandleKind>;
using TUniqueBitmap = TUniqueOwner<details::TBitmapKind>;
using TUniqueFont = TUniqueOwner<details::TFontKind>;
using TUniqueMemoryDc = TUniqueOwner<details::TMemoryDcKind>;
using TUniqueWindow = TUniqueOwner<details::TWindowKind>;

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
  HDC get() const { return FDc; }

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
  HDC get() const { return FPaint.hdc; }

private:
  HWND FWindow;
  PAINTSTRUCT FPaint{};
};

} // namespace platform
