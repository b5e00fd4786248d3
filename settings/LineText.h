#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace settings {

// How the bytes of a settings file's lines are read: in the system's ANSI code page, with its
// double-byte characters, or as UTF-8, where no byte of a character above U+007F can be taken for
// "=", "[", "]" or ";" and names compare through UTF-16.
enum TLineCoding : std::uint8_t { lcAnsi, lcUtf8 };

std::u16string LineToWide(TLineCoding coding, std::string_view text);
std::string LineFromWide(TLineCoding coding, std::u16string_view text);

// The 1-based position of the first Character that stands for itself (for the ANSI code page, the
// platform's double-byte-aware search); 0 when there is none. The line is read up to its first NUL.
int LineCharPos(TLineCoding coding, char character, std::string_view line);
// Whether the line holds "=" as a character of its own: for the ANSI code page, one that is not the
// second byte of a double-byte character, which only the code page's own lead bytes begin.
bool LineHoldsEquals(TLineCoding coding, std::string_view line);
// The user's locale comparison ignoring case.
bool LineNamesEqual(TLineCoding coding, std::string_view a, std::string_view b);
// A key for the name under LineNamesEqual: equal exactly when the names compare equal, so that names
// can be hashed. It is empty exactly when the name compares equal to the empty name.
std::string LineNameKey(TLineCoding coding, std::string_view name);
// Whether the name is nothing to the comparison: empty, or made only of characters it ignores (a soft
// hyphen, a zero-width non-joiner). Such a name never names a section or a key.
bool IsNoName(TLineCoding coding, std::string_view name);

} // namespace settings
