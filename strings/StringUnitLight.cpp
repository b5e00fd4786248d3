// The locale-aware UTF-16 comparison at a position and the prefix and suffix routines.
#include "strings/StringUnitLight.h"

#include "platform/Locale.h"

namespace strings {

bool WideRangesMatch(std::u16string_view A, std::u16string_view B, std::int32_t PosA, std::int32_t PosB,
                     std::int32_t Count, bool IgnoreCase) {
  return platform::LocaleWideEqual(A.substr(PosA - 1, Count), B.substr(PosB - 1, Count), IgnoreCase);
}

bool HasTextAt(std::u16string_view Sub, std::u16string_view S, std::int32_t Pos, bool IgnoreCase) {
  // Worked out in 64 bits: the last position at which Sub still fits may lie below 1.
  const auto subLength = static_cast<std::int64_t>(Sub.size());
  const std::int64_t lastFit = static_cast<std::int64_t>(S.size()) - subLength + 1;
  if (S.empty() || Sub.empty() || Pos <= 0 || Pos > lastFit) {
    return false;
  }
  return WideRangesMatch(Sub, S, 1, Pos, static_cast<std::int32_t>(subLength), IgnoreCase);
}

bool HasTextAt(std::u16string_view Sub, std::u16string_view S, std::int32_t Pos) {
  return HasTextAt(Sub, S, Pos, false);
}

std::u16string EnsurePrefix(std::u16string_view S, std::u16string_view Prefix) {
  if (HasTextAt(Prefix, S, 1)) {
    return std::u16string(S);
  }
  return std::u16string(Prefix) + std::u16string(S);
}

std::u16string EnsureSuffix(std::u16string_view S, std::u16string_view Suffix) {
  const std::int64_t P = static_cast<std::int64_t>(S.size()) - static_cast<std::int64_t>(Suffix.size()) + 1;
  if (P >= 1 && HasTextAt(Suffix, S, static_cast<std::int32_t>(P))) {
    return std::u16string(S);
  }
  return std::u16string(S) + std::u16string(Suffix);
}

std::u16string EnsureEnclosed(std::u16string_view S, std::u16string_view Text) {
  return EnsureSuffix(EnsurePrefix(S, Text), Text);
}

} // namespace strings
