// The byte-string search routines and the UTF-16 trimming and unquoting routines.
#include "strings/StringUnit.h"

#include "platform/Locale.h"

#include <algorithm>
#include <limits>

namespace strings {

namespace {

// Lengths and region ends are worked out in 64 bits so that Start + Count cannot overflow.
std::int64_t LengthOf(std::string_view S) {
  return static_cast<std::int64_t>(S.size());
}

// The callers keep positions and counts inside the strings, so the casts lose nothing.
unsigned char ByteAt(std::string_view S, std::int64_t Pos) {
  return static_cast<unsigned char>(S[static_cast<std::size_t>(Pos - 1)]);
}

bool LocaleRangesEqual(std::string_view A, std::string_view B, std::int64_t PosA, std::int64_t PosB,
                       std::int64_t Count, bool IgnoreCase) {
  const auto length = static_cast<std::size_t>(Count);
  return platform::LocaleBytesEqual(A.substr(static_cast<std::size_t>(PosA - 1), length),
                                    B.substr(static_cast<std::size_t>(PosB - 1), length), IgnoreCase);
}

bool IsMember(char16_t C, std::u16string_view Chars) {
  return Chars.find(C) != std::u16string_view::npos;
}

bool IsBlank(char16_t C) {
  return C <= u' ';
}

} // namespace

bool IsLeadByte(unsigned char B) {
  return (B >= 0x81 && B <= 0x9F) || (B >= 0xE0 && B <= 0xFC);
}

TByteKind ByteKindAt(std::string_view S, std::int32_t Pos) {
  // Only the parity of the run of lead-byte values just before Pos tells whether Pos ends a
  // double-byte character: a run is read as lead, trail, lead, trail, ...
  std::int32_t leadValuesBefore = 0;
  for (std::int32_t P = Pos - 1; P >= 1 && IsLeadByte(ByteAt(S, P)); --P) {
    ++leadValuesBefore;
  }
  if (leadValuesBefore % 2 == 1) {
    return bkTrail;
  }
  return IsLeadByte(ByteAt(S, Pos)) ? bkLead : bkSingle;
}

bool RangesMatch(std::string_view A, std::string_view B, std::int32_t PosA, std::int32_t PosB,
                 std::int32_t Count, bool IgnoreCase) {
  if (!LocaleRangesEqual(A, B, PosA, PosB, Count, IgnoreCase)) {
    return false;
  }
  if (ByteKindAt(A, PosA) != ByteKindAt(B, PosB)) {
    return false;
  }
  const std::int64_t lastB = std::int64_t{PosB} + Count - 1;
  if (ByteKindAt(B, static_cast<std::int32_t>(lastB)) != bkLead) {
    return true;
  }
  // The range of B ends on the first byte of a double-byte character: the whole character must
  // match, and its second byte must exist on both sides.
  const std::int64_t lastA = std::int64_t{PosA} + Count - 1;
  if (LengthOf(A) < lastA + 1 || LengthOf(B) < lastB + 1) {
    return false;
  }
  return LocaleRangesEqual(A, B, lastA, lastB, 2, IgnoreCase);
}

std::int32_t SearchText(std::string_view SubStr, std::string_view S, std::int32_t Start, std::int32_t Count,
                        bool IgnoreCase, TSearchDirection Direction) {
  const std::int64_t L = LengthOf(SubStr);
  // A position beyond the 32-bit range could not be reported, so the search never looks there.
  const std::int64_t length = std::min<std::int64_t>(LengthOf(S), std::numeric_limits<std::int32_t>::max());
  if (L == 0 || length == 0 || Start < 1 || Start > length || Count < L || Count < 1) {
    return 0;
  }
  const std::int64_t Last = std::min<std::int64_t>(std::int64_t{Start} + Count - 1, length);
  const std::int64_t LastStart = Last - L + 1;
  if (LastStart < Start) {
    return 0;
  }
  const auto matchesAt = [&](std::int64_t P) {
    return RangesMatch(S, SubStr, static_cast<std::int32_t>(P), 1, static_cast<std::int32_t>(L), IgnoreCase);
  };
  switch (Direction) {
  case sdForward:
    for (std::int64_t P = Start; P <= LastStart; ++P) {
      if (matchesAt(P)) {
        return static_cast<std::int32_t>(P);
      }
    }
    return 0;
  case sdBackward:
    for (std::int64_t P = LastStart; P >= Start; --P) {
      if (matchesAt(P)) {
        return static_cast<std::int32_t>(P);
      }
    }
    return 0;
  }
  return 0;
}

std::int32_t PosTextRange(std::string_view SubStr, std::string_view S, std::int32_t Start, std::int32_t Count,
                          bool IgnoreCase) {
  return SearchText(SubStr, S, Start, Count, IgnoreCase, sdForward);
}

std::int32_t PosText(std::string_view SubStr, std::string_view S, bool IgnoreCase) {
  return PosTextRange(SubStr, S, 1, std::numeric_limits<std::int32_t>::max(), IgnoreCase);
}

bool ContainsText(std::string_view SubStr, std::string_view S, bool IgnoreCase) {
  return PosText(SubStr, S, IgnoreCase) > 0;
}

std::u16string TrimBlanks(std::u16string_view S) {
  const auto first = std::ranges::find_if_not(S, IsBlank);
  if (first == S.end()) {
    return {};
  }
  const auto last = std::ranges::find_if_not(S.rbegin(), S.rend(), IsBlank);
  return std::u16string(first, last.base());
}

std::u16string TrimBlanksLeft(std::u16string_view S) {
  const auto first = std::ranges::find_if_not(S, IsBlank);
  return std::u16string(first, S.end());
}

std::u16string TrimCharsLeft(std::u16string_view S, std::u16string_view Chars) {
  const auto first = std::ranges::find_if_not(S, [Chars](char16_t C) { return IsMember(C, Chars); });
  return std::u16string(first, S.end());
}

std::u16string TrimCharsRight(std::u16string_view S, std::u16string_view Chars) {
  std::size_t end = S.size();
  while (end > 0 && IsMember(S[end - 1], Chars)) {
    --end;
  }
  return std::u16string(S.substr(0, end));
}

std::u16string TrimChars(std::u16string_view S, std::u16string_view Chars) {
  return TrimCharsLeft(TrimCharsRight(S, Chars), Chars);
}

std::u16string StripQuotes(std::u16string_view S, std::u16string_view Quotes) {
  if (S.size() < 2 || !IsMember(S.front(), Quotes) || S.back() != S.front()) {
    return std::u16string(S);
  }
  return std::u16string(S.substr(1, S.size() - 2));
}

} // namespace strings
