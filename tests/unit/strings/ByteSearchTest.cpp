// Byte text searches that keep to Shift_JIS characters: lead bytes, byte kinds, ranges, and searches
// that never match on a trail byte, forward or back.
#include "strings/StringUnit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::int32_t WholeRest = std::numeric_limits<std::int32_t>::max();

TEST(IsLeadByte, FixedShiftJisRangesWhateverTheCodePage) {
  const struct {
    unsigned char byte;
    bool lead;
  } cases[] = {{0x00, false}, {0x41, false}, {0x80, false}, {0x81, true},  {0x9F, true}, {0xA0, false},
               {0xDF, false}, {0xE0, true},  {0xFC, true},  {0xFD, false}, {0xFF, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(strings::IsLeadByte(c.byte), c.lead) << int{c.byte};
  }
  int leads = 0;
  for (int b = 0; b < 256; ++b) {
    leads += strings::IsLeadByte(static_cast<unsigned char>(b)) ? 1 : 0;
  }
  EXPECT_EQ(leads, 60);
}

TEST(ByteKindAt, ReadsRunsOfLeadByteValuesAsLeadTrailPairs) {
  const struct {
    std::string text;
    std::int32_t pos;
    strings::TByteKind kind;
  } cases[] = {
      {"\x82\xA0", 1, strings::bkLead},
      {"\x82\xA0", 2, strings::bkTrail},
      {"\x82\x9F", 2, strings::bkTrail},
      {"\x82\x9F\x41", 3, strings::bkSingle},
      {"\x82\x9F\x82\xA0", 3, strings::bkLead},
      {"\x82\x9F\x82\xA0", 4, strings::bkTrail},
      {"\x41\x82", 2, strings::bkLead},
      {"\x41", 1, strings::bkSingle},
      {"\x41\x82\x82\x82\x41", 5, strings::bkTrail},
      {"\x41\x82\x82\x82\x82\x41", 6, strings::bkSingle},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strings::ByteKindAt(c.text, c.pos), c.kind) << "position " << c.pos;
  }
}

TEST(RangesMatch, RangeEndingOnLeadByteNeedsTheWholeCharacter) {
  // Comparing one byte of each: equal, but the character that byte begins must match as a whole.
  EXPECT_TRUE(strings::RangesMatch("\x82\xA0", "\x82\xA0", 1, 1, 1, false));
  EXPECT_FALSE(strings::RangesMatch("\x82\xA2", "\x82\xA0", 1, 1, 1, false));
  EXPECT_FALSE(strings::RangesMatch("\x82", "\x82\xA0", 1, 1, 1, false));
  EXPECT_FALSE(strings::RangesMatch("\x82\xA0", "\x82", 1, 1, 1, false));
}

TEST(RangesMatch, StartsMustBeOfTheSameKind) {
  // Position 2 of the first text is a trail byte, position 1 of the second a single byte.
  EXPECT_FALSE(strings::RangesMatch("\x82\x41", "\x41", 2, 1, 1, false));
  EXPECT_TRUE(strings::RangesMatch("\x41\x41", "\x41", 2, 1, 1, false));
  EXPECT_TRUE(strings::RangesMatch("xAb", "aB", 2, 1, 2, true));
  EXPECT_FALSE(strings::RangesMatch("xAb", "aB", 2, 1, 2, false));
}

struct SearchCase {
  const char* name;
  std::string pattern;
  std::string text;
  std::int32_t found;
};

TEST(PosText, NeverMatchesOnATrailByteOrWithALoneLeadByteAtTheEnd) {
  const SearchCase cases[] = {
      {"both empty", "", "", 0},
      {"empty pattern", "", "abc", 0},
      {"empty text", "a", "", 0},
      {"pattern longer than text", "abcd", "abc", 0},
      {"pattern equal to text", "abc", "abc", 1},
      {"pattern equal to text, ending in a lone lead byte", "\x41\x82", "\x41\x82", 0},
      {"single byte that is a second byte", "\x41", "\x82\x41", 0},
      {"character starting on a trail byte", "\x82\xA0", "\x82\x82\xA0", 0},
      {"character after a single byte", "\x82\xA0", "\x41\x82\xA0", 2},
      {"pattern ending in a lone lead byte", "\x41\x82", "\x41\x82\xA0", 0},
      {"later match after a skipped second byte", "\x41", "\x82\x41\x41", 3},
      {"first of several", "ab", "xabab", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(strings::PosText(c.pattern, c.text, false), c.found);
    EXPECT_EQ(strings::ContainsText(c.pattern, c.text, false), c.found > 0);
  }
}

TEST(PosText, IgnoreCaseFoldsLetters) {
  EXPECT_EQ(strings::PosText("abc", "xABC", true), 2);
  EXPECT_EQ(strings::PosText("abc", "xABC", false), 0);
  EXPECT_TRUE(strings::ContainsText("delphi", "[DELPHI]", true));
}

TEST(ContainsText, RecognisesAKeyLine) {
  EXPECT_TRUE(strings::ContainsText("=", "FullPath=C:\\x.exe", false));
  EXPECT_TRUE(strings::ContainsText("=", "=", false));
  EXPECT_TRUE(strings::ContainsText("=", "no value =", false));
  EXPECT_FALSE(strings::ContainsText("=", "[Delphi]", false));
  EXPECT_FALSE(strings::ContainsText("=", "", false));
}

TEST(PosTextRange, MatchMustLieWithinTheRegion) {
  const struct {
    const char* name;
    std::string pattern;
    std::string text;
    std::int32_t start;
    std::int32_t count;
    std::int32_t found;
  } cases[] = {
      {"start 0", "a", "abc", 0, 3, 0},
      {"negative start", "a", "abc", -1, 3, 0},
      {"start past the end", "a", "abc", 4, 1, 0},
      {"count below pattern length", "Xa", "aXa", 2, 1, 0},
      {"count equal to pattern length", "Xa", "aXa", 2, 2, 2},
      {"zero count", "a", "aXa", 1, 0, 0},
      {"negative count", "a", "aXa", 1, -5, 0},
      {"region ends before the match", "a", "aXa", 2, 1, 0},
      {"region skips an earlier match", "a", "aXa", 2, 2, 3},
      {"count past the end of the text", "a", "aXa", 2, 50, 3},
      {"start plus count overflows", "a", "aXa", 2, WholeRest, 3},
      {"largest start and count", "a", "aXa", 3, WholeRest, 3},
      {"match straddling the region's end", "ab", "xxab", 1, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(strings::PosTextRange(c.pattern, c.text, c.start, c.count, false), c.found);
  }
}

TEST(SearchText, DirectionChoosesTheFirstOrLastMatch) {
  EXPECT_EQ(strings::SearchText("a", "aXa", 1, 3, false, strings::sdForward), 1);
  EXPECT_EQ(strings::SearchText("a", "aXa", 1, 3, false, strings::sdBackward), 3);
  EXPECT_EQ(strings::SearchText("a", "aXa", 1, 3, false, static_cast<strings::TSearchDirection>(2)), 0);
  EXPECT_EQ(strings::SearchText("a", "aXa", 1, 3, false, static_cast<strings::TSearchDirection>(255)), 0);
  EXPECT_EQ(strings::SearchText("a", "aXa", 1, 2, false, strings::sdBackward), 1);
  EXPECT_EQ(strings::SearchText("a", "aXa", 2, WholeRest, false, strings::sdBackward), 3);
  EXPECT_EQ(strings::SearchText("ab", "abxab", 1, 4, false, strings::sdBackward), 1);
}

TEST(SearchText, BackwardSearchSkipsTrailBytesToo) {
  EXPECT_EQ(strings::SearchText("\x41", "\x41\x82\x41", 1, WholeRest, false, strings::sdBackward), 1);
  EXPECT_EQ(strings::SearchText("\x82\xA0", "\x82\xA0\x82\x82\xA0", 1, WholeRest, false, strings::sdBackward),
            1);
  EXPECT_EQ(strings::SearchText("\x82\xA0", "\x82\xA0\x41\x82\xA0", 1, WholeRest, false, strings::sdBackward),
            4);
}

} // namespace
