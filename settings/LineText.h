#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How the bytes of a settings file's lines are read: in the system's ANSI code page, with its
// double-byte characters, or as UTF-8, where no byte of a character above U+007F can be taken for
// "=", "[", "]" or ";" and names compare through UTF-16.
enum TLineCoding : std::uint8_t { lcAnsi, lcUtf8 };

std::u16string LineToWide(TLineCoding coding, std::string_view text);
std::string LineFromWide(TLineCoding coding, std::u16string_view text);

// The 1-based position of the first Character that stands for itself (for the ANSI code page, the
// platform's double-byte-aware search); 0 when there is none. The line is read up to its first NUL.
int LineCharPos(TLineCoding coding, char character, std::string_view line);
// Whether the line holds "=" as a character of its own (for the ANSI code page, ContainsText's test).
bool LineHoldsEquals(TLineCoding coding, std::string_view line);
// The user's locale comparison ignoring case.
bool LineNamesEqual(TLineCoding coding, std::string_view a, std::string_view b);
