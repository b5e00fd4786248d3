#include "platform/Locale.h"

#include <windows.h>

namespace platform {

bool LocaleBytesEqual(std::string_view a, std::string_view b, bool ignoreCase) {
  const DWORD flags = ignoreCase ? NORM_IGNORECASE : 0;
  return ::CompareStringA(LOCALE_USER_DEFAULT, flags, a.data(), static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

bool LocaleWideEqual(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
  const DWORD flags = ignoreCase ? NORM_IGNORECASE : 0;
  return ::CompareStringW(LOCALE_USER_DEFAULT, flags, reinterpret_cast<const wchar_t*>(a.data()),
                          static_cast<int>(a.size()), reinterpret_cast<const wchar_t*>(b.data()),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

} // namespace platform
