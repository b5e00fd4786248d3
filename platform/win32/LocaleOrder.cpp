// Locale order of byte strings on Windows, through CompareStringA.
#include "platform/LocaleOrder.h"

#include <windows.h>

namespace platform {

int LocaleBytesCompare(std::string_view a, std::string_view b, bool ignoreCase) {
  const DWORD flags = ignoreCase ? NORM_IGNORECASE : 0;
  const int result = ::CompareStringA(LOCALE_USER_DEFAULT, flags, a.data(), static_cast<int>(a.size()),
                                      b.data(), static_cast<int>(b.size()));
  // A failed comparison still needs a consistent order: fall back to the bytes.
  if (result == 0) {
    return a.compare(b);
  }
  return result - CSTR_EQUAL;
}

} // namespace platform
