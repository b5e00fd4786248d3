// The search for a byte that starts a character of the ANSI code page.
#pragma once

#include <string_view>

namespace platform {

// The 1-based position of the first Character in Text that is not the second byte of a double-byte
// character of the system's ANSI code page; 0 when there is none. Text is read only up to its first
// NUL byte, as the system reads a zero-terminated string.
int FirstCharPos(char Character, std::string_view Text);

} // namespace platform
