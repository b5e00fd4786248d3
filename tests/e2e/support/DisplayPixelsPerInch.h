// The display's pixels per inch for the programs a test starts, as the user's display settings set it.
#pragma once

#include <windows.h>

namespace e2e {

// The display's pixels per inch for the programs started while the object lives, as the user's
// display settings set them.
class DisplayPixelsPerInch {
public:
  explicit DisplayPixelsPerInch(DWORD pixelsPerInch) {
    ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &FKey, nullptr);
    ::RegSetValueExW(FKey, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&pixelsPerInch),
                     sizeof(pixelsPerInch));
  }
  DisplayPixelsPerInch(const DisplayPixelsPerInch&) = delete;
  DisplayPixelsPerInch& operator=(const DisplayPixelsPerInch&) = delete;
  ~DisplayPixelsPerInch() {
    ::RegDeleteValueW(FKey, L"LogPixels");
    ::RegCloseKey(FKey);
  }

private:
  HKEY FKey = nullptr;
};

} // namespace e2e
