// String routines: UTF-16 comparison at a position through the user's locale, prefixes and
// suffixes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace strings {

// Comparison of UTF-16 text at a position through the user's locale, and the prefix and suffix
// routines built on it. Positions count from 1.

bool WideRangesMatch(std::u16string_view A, std::u16string_view B, std::int32_t PosA, std::int32_t PosB,
                     std::int32_t Count, bool IgnoreCase);
bool HasTextAt(std::u16string_view Sub, std::u16string_view S, std::int32_t Pos, bool IgnoreCase);
bool HasTextAt(std::u16string_view Sub, std::u16string_view S, std::int32_t Pos);
std::u16string EnsurePrefix(std::u16string_view S, std::u16string_view Prefix);
std::u16string EnsureSuffix(std::u16string_view S, std::u16string_view Suffix);
std::u16string EnsureEnclosed(std::u16string_view S, std::u16string_view Text);

} // namespace strings
