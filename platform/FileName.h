// Delimiter searches in byte strings of the ANSI code page, and a file name's title.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Delimiter searches over byte strings in the system's ANSI code page. The second byte of a
// double-byte character is never taken for a delimiter, whatever its value. Positions count from 1.

// The position of the last byte of the text that is one of the delimiters; 0 when there is none.
std::size_t LastDelimiter(std::string_view delimiters, std::string_view text);

// True when the byte at the position is one of the delimiters. False outside 1 .. size.
bool IsDelimiter(std::string_view delimiters, std::string_view text, std::size_t position);

// A file name in UTF-16 without its directory, drive and extension: the application's default title.
std::u16string FileTitle(std::u16string_view fileName);

} // namespace platform
