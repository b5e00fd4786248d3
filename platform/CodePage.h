// Conversions between the system's ANSI code page and UTF-16.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Conversions between the system's ANSI code page and UTF-16. Text that is valid in the code page
// comes back byte for byte. Natively the code page is Windows-1252.
std::u16string AnsiToWide(std::string_view text);
std::string WideToAnsi(std::u16string_view text);

// The text in the ANSI code page, or nothing when the code page cannot write one of its characters
// (where WideToAnsi would put "?" or a look-alike).
std::optional<std::string> WideToAnsiExact(std::u16string_view text);

// True when the byte begins a double-byte character of the system's ANSI code page
// (IsDBCSLeadByte). Windows-1252 has none.
bool IsSystemLeadByte(unsigned char byte);

} // namespace platform
