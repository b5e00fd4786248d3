// String routines: byte-string search over double-byte text, UTF-16 trimming and unquoting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace strings {

// Byte-string search that respects double-byte characters, and trimming and unquoting of UTF-16
// text. Positions count from 1; 0 means not found.

enum TByteKind : std::uint8_t { bkSingle = 0, bkLead = 1, bkTrail = 2 };

// Carried as one byte: callers may pass any value, and values other than these find nothing.
enum TSearchDirection : std::uint8_t { sdForward = 0, sdBackward = 1 };

bool IsLeadByte(unsigned char B);
TByteKind ByteKindAt(std::string_view S, std::int32_t Pos);
bool RangesMatch(std::string_view A, std::string_view B, std::int32_t PosA, std::int32_t PosB,
                 std::int32_t Count, bool IgnoreCase);
std::int32_t SearchText(std::string_view SubStr, std::string_view S, std::int32_t Start, std::int32_t Count,
                        bool IgnoreCase, TSearchDirection Direction);
std::int32_t PosTextRange(std::string_view SubStr, std::string_view S, std::int32_t Start, std::int32_t Count,
                          bool IgnoreCase);
std::int32_t PosText(std::string_view SubStr, std::string_view S, bool IgnoreCase);
bool ContainsText(std::string_view SubStr, std::string_view S, bool IgnoreCase);

std::u16string TrimBlanks(std::u16string_view S);
std::u16string TrimBlanksLeft(std::u16string_view S);
std::u16string TrimCharsLeft(std::u16string_view S, std::u16string_view Chars);
std::u16string TrimCharsRight(std::u16string_view S, std::u16string_view Chars);
std::u16string TrimChars(std::u16string_view S, std::u16string_view Chars);
std::u16string StripQuotes(std::u16string_view S, std::u16string_view Quotes);

} // namespace strings
