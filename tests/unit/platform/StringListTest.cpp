// The string list: its text split and joined, its index checks, name lookups, sorting and duplicates,
// and the first character found in a double-byte text.
#include "ListLines.h"
#include "SystemCodePage.h"

#include "platform/CharSearch.h"
#include "platform/Errors.h"
#include "platform/StringList.h"

#include <gtest/gtest.h>

namespace {

using testfiles::Lines;
using testfiles::ToLines;

platform::TStringList ListOf(const Lines& lines) {
  platform::TStringList list;
  for (const auto& line : lines) {
    list.Add(line);
  }
  return list;
}

TEST(StringListText, SplitsAtCrLfCrOrLfAndEndsAtTheFirstNul) {
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\n\n", {"a", ""}},
      {std::string("a\nb\0c\nd", 7), {"a", "b"}},
      {std::string("\0a", 2), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    platform::TStringList list = ListOf({"old"});
    list.SetText(c.text);
    EXPECT_EQ(ToLines(list), c.lines);
  }
}

TEST(StringListText, JoinsEveryLineWithCrLf) {
  EXPECT_EQ(ListOf({}).Text(), "");
  EXPECT_EQ(ListOf({""}).Text(), "\r\n");
  EXPECT_EQ(ListOf({"a", "", "b"}).Text(), "a\r\n\r\nb\r\n");
}

TEST(StringListIndex, OutsideTheListFailsWithTheListErrorAndChangesNothing) {
  platform::TStringList list = ListOf({"a", "b"});
  EXPECT_THROW(list.Get(-1), platform::EListError);
  EXPECT_THROW(list.Get(2), platform::EListError);
  EXPECT_THROW(list.Put(2, "x"), platform::EListError);
  EXPECT_THROW(list.Delete(-1), platform::EListError);
  EXPECT_THROW(list.Insert(3, "x"), platform::EListError);
  EXPECT_THROW(list.Insert(-1, "x"), platform::EListError);
  EXPECT_EQ(ToLines(list), (Lines{"a", "b"}));

  list.Insert(2, "c");
  list.Insert(0, "z");
  list.Put(1, "A");
  list.Delete(2);
  EXPECT_EQ(ToLines(list), (Lines{"z", "A", "c"}));
}

TEST(StringListValues, FirstEntryWhoseNameMatchesUnderTheListsComparison) {
  platform::TStringList list =
      ListOf({"nokey", "=empty name", "Path=C:\\a=b", "path=second", "x=", "Mode=fast"});
  EXPECT_EQ(list.Values("PATH"), "C:\\a=b");
  EXPECT_EQ(list.IndexOfName("PATH"), 2);
  EXPECT_EQ(list.Values("x"), "");
  EXPECT_EQ(list.IndexOfName("x"), 4);
  EXPECT_EQ(list.Values(""), "empty name");
  EXPECT_EQ(list.Values("nokey"), "");
  EXPECT_EQ(list.IndexOfName("nokey"), -1);

  list.SetCaseSensitive(true);
  EXPECT_EQ(list.Values("PATH"), "");
  EXPECT_EQ(list.Values("path"), "second");

  list.SetNameValueSeparator(':');
  list.Add("k:v=w");
  EXPECT_EQ(list.Values("k"), "v=w");
}

TEST(StringListSorted, KeepsOrderAppliesItsDuplicatesRuleAndRefusesPlacedLines) {
  platform::TStringList list = ListOf({"b", "C", "a"});
  list.SetSorted(true);
  EXPECT_EQ(ToLines(list), (Lines{"a", "b", "C"}));
  EXPECT_EQ(list.Add("B"), 1);
  EXPECT_EQ(ToLines(list), (Lines{"a", "b", "C"}));

  list.SetDuplicates(platform::dupError);
  EXPECT_THROW(list.Add("A"), platform::EListError);
  list.SetDuplicates(platform::dupAccept);
  list.Add("A");
  EXPECT_EQ(list.Count(), 4);

  EXPECT_THROW(list.Put(0, "x"), platform::EListError);
  EXPECT_THROW(list.Insert(0, "x"), platform::EListError);
  EXPECT_EQ(list.Count(), 4);

  list.SetCaseSensitive(true);
  list.SetDuplicates(platform::dupIgnore);
  const int before = list.Count();
  list.Add("c");
  EXPECT_EQ(list.Count(), before + 1);
}

TEST(FirstCharPos, FindsTheFirstCharacterUpToANul) {
  EXPECT_EQ(platform::FirstCharPos('=', "a=b=c"), 2);
  EXPECT_EQ(platform::FirstCharPos('=', "=b"), 1);
  EXPECT_EQ(platform::FirstCharPos('=', "abc"), 0);
  EXPECT_EQ(platform::FirstCharPos('=', ""), 0);
  EXPECT_EQ(platform::FirstCharPos('=', std::string("a\0=", 3)), 0);
}

TEST(FirstCharPos, SkipsTheSecondByteOfADoubleByteCharacter) {
  // 0x83 0x5B is one character in code page 932; its second byte has the value of "[".
  const std::string text = "\x83[x[";
  const std::string lone = "a\x83";
  switch (testfiles::SystemCodePage()) {
  case 932:
    EXPECT_EQ(platform::FirstCharPos('[', text), 4);
    EXPECT_EQ(platform::FirstCharPos('\x83', text), 1);
    EXPECT_EQ(platform::FirstCharPos('[', lone + "["), 0);
    EXPECT_EQ(platform::FirstCharPos('[', std::string("\x83\0[", 3)), 0);
    break;
  default:
    EXPECT_EQ(platform::FirstCharPos('[', text), 2);
    EXPECT_EQ(platform::FirstCharPos('[', lone + "["), 3);
    break;
  }
}

} // namespace

namespace {

// Lines replaced and deleted many times over, so that the list's store of bytes is taken back more
// than once, read back as a plain vector of the same edits reads.
TEST(StringListEdits, ManyReplacementsAndRemovalsKeepEveryLineAsAVectorWould) {
  platform::TStringList list;
  Lines expected;
  for (int i = 0; i < 200; ++i) {
    const std::string line = "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 37), 'x');
    list.Add(line);
    expected.push_back(line);
  }
  for (int round = 0; round < 400; ++round) {
    const int at = (round * 7) % list.Count();
    const std::string line = "new " + std::to_string(round) + std::string(64, 'y');
    list.Put(at, line);
    expected[static_cast<std::size_t>(at)] = line;
  }
  list.InsertLines(3, {"a", "", "b"});
  expected.insert(expected.begin() + 3, {"a", "", "b"});
  list.DeleteLines({0, 4, 5, 150});
  for (const int index : {150, 5, 4, 0}) {
    expected.erase(expected.begin() + index);
  }
  EXPECT_EQ(ToLines(list), expected);
  EXPECT_EQ(list.TextLength(), list.Text().size());
  EXPECT_THROW(list.DeleteLines({list.Count()}), platform::EListError);
  EXPECT_EQ(ToLines(list), expected);
}

} // namespace
