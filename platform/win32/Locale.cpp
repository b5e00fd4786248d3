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

// The system maps no empty text, so text that compares equal to the empty text (made only of
// characters the comparison ignores) is given the empty key.
std::string LocaleBytesKey(std::string_view text, bool ignoreCase) {
  if (LocaleBytesEqual(text, "", ignoreCase)) {
    return {};
  }
  const DWORD flags = LCMAP_SORTKEY | (ignoreCase ? NORM_IGNORECASE : 0);
  const int size = static_cast<int>(text.size());
  const int length = ::LCMapStringA(LOCALE_USER_DEFAULT, flags, text.data(), size, nullptr, 0);
  std::string key(static_cast<std::size_t>(length), '\0');
  ::LCMapStringA(LOCALE_USER_DEFAULT, flags, text.data(), size, key.data(), length);
  return key;
}

std::string LocaleWideKey(std::u16string_view text, bool ignoreCase) {
  if (LocaleWideEqual(text, u"", ignoreCase)) {
    return {};
  }
  const DWORD flags = LCMAP_SORTKEY | (ignoreCase ? NORM_IGNORECASE : 0);
  const auto* units = reinterpret_cast<const wchar_t*>(text.data());
  const int size = static_cast<int>(text.size());
  const int length = ::LCMapStringW(LOCALE_USER_DEFAULT, flags, units, size, nullptr, 0);
  // With LCMAP_SORTKEY the output is bytes, whatever the buffer's declared type.
  std::string key(static_cast<std::size_t>(length), '\0');
  ::LCMapStringW(LOCALE_USER_DEFAULT, flags, units, size, reinterpret_cast<wchar_t*>(key.data()), length);
  return key;
}

} // namespace platform
