#pragma once

#include <string>
#include <string_view>

namespace settings {

// The halves of a UTF-16 surrogate pair.
constexpr bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// UTF-8 and UTF-16 for text of the settings files. A lone surrogate of UTF-16 text is carried as the
// three bytes UTF-8 would give its value, so that a file holding one is written back as it was read.
std::string Utf16ToUtf8(std::u16string_view text);
// Reads what Utf16ToUtf8 writes; a byte that begins no sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

// Well-formed UTF-8: no stray or missing continuation byte, no overlong form, no surrogate, nothing
// above U+10FFFF.
bool IsValidUtf8(std::string_view text);

} // namespace settings
