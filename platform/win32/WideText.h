// Copies between the system's wide strings and UTF-16 strings.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// On Windows a wchar_t is one UTF-16 code unit: the system's wide strings and the portable code's
// UTF-16 strings hold the same units, copied one for one.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::u16string Utf16(std::wstring_view text) {
  return {text.begin(), text.end()};
}

inline std::wstring SystemWide(std::u16string_view text) {
  return {text.begin(), text.end()};
}

} // namespace platform
