// The UTF-16 text helpers: text at a position, ranges compared, prefixes and suffixes added, and a
// path enclosed in quotes.
#include "strings/StringUnitLight.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(HasTextAt, ComparesOnlyWhereTheTextFits) {
  const struct {
    std::u16string sub;
    std::u16string text;
    std::int32_t pos;
    bool found;
  } cases[] = {
      {u"b", u"abc", 2, true},     {u"b", u"abc", 0, false},  {u"b", u"abc", -1, false},
      {u"bc", u"abc", 2, true},    {u"bc", u"abc", 3, false}, {u"c", u"abc", 4, false},
      {u"", u"abc", 1, false},     {u"a", u"", 1, false},     {u"", u"", 1, false},
      {u"abcd", u"abc", 1, false}, {u"abc", u"abc", 1, true}, {u"B", u"abc", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.sub) + " at " + std::to_string(c.pos));
    EXPECT_EQ(strings::HasTextAt(c.sub, c.text, c.pos), c.found);
  }
}

TEST(HasTextAt, IgnoreCaseFormFoldsLetters) {
  EXPECT_TRUE(strings::HasTextAt(u"B", u"abc", 2, true));
  EXPECT_FALSE(strings::HasTextAt(u"B", u"abc", 2, false));
  EXPECT_TRUE(strings::HasTextAt(u"DELPHI", u"[delphi]", 2, true));
  EXPECT_FALSE(strings::HasTextAt(u"DELPHI", u"[delphi]", 3, true));
}

TEST(WideRangesMatch, ComparesTheGivenRangesOnly) {
  EXPECT_TRUE(strings::WideRangesMatch(u"xabx", u"yyab", 2, 3, 2, false));
  EXPECT_FALSE(strings::WideRangesMatch(u"xabx", u"yyab", 2, 2, 2, false));
  EXPECT_TRUE(strings::WideRangesMatch(u"xABx", u"yyab", 2, 3, 2, true));
}

TEST(EnsurePrefixAndSuffix, AddOnlyWhatIsMissingCaseSensitively) {
  EXPECT_EQ(strings::EnsurePrefix(u"abc", u"x"), u"xabc");
  EXPECT_EQ(strings::EnsurePrefix(u"xabc", u"x"), u"xabc");
  EXPECT_EQ(strings::EnsurePrefix(u"Xabc", u"x"), u"xXabc");
  EXPECT_EQ(strings::EnsurePrefix(u"", u"x"), u"x");
  EXPECT_EQ(strings::EnsurePrefix(u"abc", u""), u"abc");
  EXPECT_EQ(strings::EnsurePrefix(u"ab", u"abc"), u"abcab");

  EXPECT_EQ(strings::EnsureSuffix(u"abc", u"c"), u"abc");
  EXPECT_EQ(strings::EnsureSuffix(u"abc", u"x"), u"abcx");
  EXPECT_EQ(strings::EnsureSuffix(u"abC", u"c"), u"abCc");
  EXPECT_EQ(strings::EnsureSuffix(u"ab", u"abc"), u"ababc");
  EXPECT_EQ(strings::EnsureSuffix(u"", u"x"), u"x");
  EXPECT_EQ(strings::EnsureSuffix(u"abc", u""), u"abc");
}

TEST(EnsureEnclosed, QuotesAPathAtTheEndsThatLackAQuote) {
  const struct {
    std::u16string path;
    std::u16string quoted;
  } cases[] = {
      {u"C:\\App\\app.exe", u"\"C:\\App\\app.exe\""},
      {u"\"C:\\App\\app.exe\"", u"\"C:\\App\\app.exe\""},
      {u"\"C:\\App\\app.exe", u"\"C:\\App\\app.exe\""},
      {u"C:\\App\\app.exe\"", u"\"C:\\App\\app.exe\""},
      {u"C:\\My App\\\u30A2\u30D7\u30EA.exe", u"\"C:\\My App\\\u30A2\u30D7\u30EA.exe\""},
      // The quote added in front already ends the text, so no second one follows.
      {u"", u"\""},
      {u"\"", u"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.path));
    EXPECT_EQ(strings::EnsureEnclosed(c.path, u"\""), c.quoted);
  }
  EXPECT_EQ(strings::EnsureEnclosed(u"mid", u"<>"), u"<>mid<>");
  EXPECT_EQ(strings::EnsureEnclosed(u"mid", u""), u"mid");
}

} // namespace
