#pragma once

#include "settings/LineText.h"

#include <string>
#include <string_view>

namespace settings {

// The INI dialect, line by line. "=", "[" and "]" are found by the coding's character search, so for
// the ANSI code page the second byte of a double-byte character never counts as one of them.

// The bytes before the first "=", untrimmed; empty when there is none or it is the first byte.
std::string GetEntryName(std::string_view line, TLineCoding coding = lcAnsi);
// The bytes after the first "=", untrimmed; empty when GetEntryName is.
std::string GetEntryValue(std::string_view line, TLineCoding coding = lcAnsi);
// The bytes between the first "[" and the first "]" when that "]" follows the "["; otherwise empty.
// Any kind of line can yield one.
std::string GetSectionName(std::string_view line, TLineCoding coding = lcAnsi);

// The first character after leading blanks is ";".
bool IsCommentLine(std::string_view line, TLineCoding coding = lcAnsi);
// Not a comment, and a "]" follows the first "[" anywhere in the line.
bool IsSectionLine(std::string_view line, TLineCoding coding = lcAnsi);
// Not a comment, and an "=" that is a character of its own.
bool IsKeyLine(std::string_view line, TLineCoding coding = lcAnsi);
bool IsEntryLine(std::string_view line, TLineCoding coding = lcAnsi);

// Names and values as the reads compare and return them: a line's section name and key name lose
// their blanks at both ends, its value its blanks and then one pair of enclosing double quotes.
std::string PreparedSectionName(std::string_view line, TLineCoding coding);
std::string PreparedKeyName(std::string_view line, TLineCoding coding);
std::string PreparedValue(std::string_view line, TLineCoding coding);
// A value as a read of the line "key=value" returns it.
std::string PreparedValueText(std::string_view value, TLineCoding coding);
bool IsBlank(std::string_view text, TLineCoding coding);

} // namespace settings
