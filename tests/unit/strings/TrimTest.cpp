// Trimming: blanks and chosen characters dropped at the ends, and one pair of quotes stripped.
#include "strings/StringUnit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TrimBlanks, DropsEveryCodeUnitUpToSpaceAtBothEnds) {
  const struct {
    std::u16string text;
    std::u16string both;
    std::u16string left;
  } cases[] = {
      {u"", u"", u""},
      {u" \t\r\n", u"", u""},
      {std::u16string(u"\0\x1F x\0", 5), u"x", std::u16string(u"x\0", 2)},
      {u"\t word\r\n", u"word", u"word\r\n"},
      {u"  a b  ", u"a b", u"a b  "},
      {u"  a ", u"a", u"a "},
      {u"\u00A0a\u3000", u"\u00A0a\u3000", u"\u00A0a\u3000"},
      {u" \u00A0 ", u"\u00A0", u"\u00A0 "},
      {u"!", u"!", u"!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(strings::TrimBlanks(c.text), c.both);
    EXPECT_EQ(strings::TrimBlanksLeft(c.text), c.left);
  }
}

TEST(TrimChars, DropsMembersOfTheSetAtTheEnds) {
  const struct {
    std::u16string text;
    std::u16string chars;
    std::u16string left;
    std::u16string right;
    std::u16string both;
  } cases[] = {
      {u"  a  b  ", u" ", u"a  b  ", u"  a  b", u"a  b"},
      {u"   ", u" ", u"", u"", u""},
      {u"", u" ", u"", u"", u""},
      {u" a ", u"", u" a ", u" a ", u" a "},
      {u" a \t", u" ", u"a \t", u" a \t", u"a \t"},
      {u"xyaxy", u"yxy", u"axy", u"xya", u"a"},
      {u"\"\"a\"", u"\"", u"a\"", u"\"\"a", u"a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text) + " without " + ::testing::PrintToString(c.chars));
    EXPECT_EQ(strings::TrimCharsLeft(c.text, c.chars), c.left);
    EXPECT_EQ(strings::TrimCharsRight(c.text, c.chars), c.right);
    EXPECT_EQ(strings::TrimChars(c.text, c.chars), c.both);
  }
}

TEST(StripQuotes, RemovesOneMatchingPairOnly) {
  const struct {
    std::u16string text;
    std::u16string quotes;
    std::u16string stripped;
  } cases[] = {
      {u"\"word\"", u"\"", u"word"},
      {u"\"\"", u"\"", u""},
      {u"\"", u"\"", u"\""},
      {u"", u"\"", u""},
      {u"\"word", u"\"", u"\"word"},
      {u"word\"", u"\"", u"word\""},
      {u"\"\"word\"\"", u"\"", u"\"word\""},
      {u"\"word'", u"\"'", u"\"word'"},
      {u"'word'", u"\"'", u"word"},
      {u"\"word\"", u"", u"\"word\""},
      {u"xwordx", u"\"", u"xwordx"},
      {u" \"word\" ", u"\"", u" \"word\" "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text) + " with " + ::testing::PrintToString(c.quotes));
    EXPECT_EQ(strings::StripQuotes(c.text, c.quotes), c.stripped);
  }
}

} // namespace
