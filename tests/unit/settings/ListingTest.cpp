#include "IniTestSupport.h"
#include "SystemCodePage.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

using initest::IniOver;
using initest::Lines;
using initest::ToLines;

Lines SectionValues(IniOver& file, const std::string& section) {
  platform::TStringList list;
  list.Add("stale");
  file.Ini().ReadSectionValues(section, &list);
  return ToLines(list);
}

Lines SectionKeys(IniOver& file, const std::string& section) {
  platform::TStringList list;
  list.Add("stale");
  file.Ini().ReadSection(section, &list);
  return ToLines(list);
}

Lines Sections(IniOver& file) {
  platform::TStringList list;
  list.Add("stale");
  file.Ini().ReadSections(&list);
  return ToLines(list);
}

TEST(ReadSectionValues, ListsPreparedPairsOfKeyLinesWithTheFirstValueOfARepeatedKey) {
  IniOver file({"[Main]", "x=1", "=v", "nokey", ";c=1", "X=\"2\"", "y = 3", " = 4", "[Next]", "z=5"});
  EXPECT_EQ(SectionValues(file, "Main"), (Lines{"x=1", "X=1", "y=3"}));
  EXPECT_EQ(SectionKeys(file, "main"), (Lines{"x", "X", "y"}));
  EXPECT_EQ(SectionValues(file, "Next"), (Lines{"z=5"}));
}

TEST(ReadSectionValues, TheHeaderCountsAndALeadByteBeforeTheEqualsSignHidesIt) {
  IniOver headerIsKey({"k=[Main]", "a=1"});
  EXPECT_EQ(SectionValues(headerIsKey, "Main"), (Lines{"k=[Main]", "a=1"}));

  // 0xE9 is a lead byte in code page 932, where the "=" after it is its second byte; in 1252 it is a
  // letter, and the key is listed as ReadString finds it.
  IniOver leadByte({"[Main]", "caf\xE9=1", "a=2"});
  if (testfiles::SystemCodePage() == 932) {
    EXPECT_EQ(SectionValues(leadByte, "Main"), (Lines{"a=2"}));
  } else {
    EXPECT_EQ(SectionValues(leadByte, "Main"), (Lines{"caf\xE9=1", "a=2"}));
    EXPECT_EQ(leadByte.Ini().ReadString("Main", "caf\xE9", ""), "1");
  }
}

TEST(ReadSectionValues, MissingOrEmptySectionGivesAnEmptyList) {
  IniOver file({"[Main]", "a=1"});
  EXPECT_EQ(SectionValues(file, "None"), Lines{});
  EXPECT_EQ(SectionValues(file, "  "), Lines{});
  EXPECT_EQ(SectionKeys(file, "None"), Lines{});
  file.Ini().ReadSectionValues("Main", nullptr);
  file.Ini().ReadSection("Main", nullptr);
  file.Ini().ReadSections(nullptr);
  EXPECT_EQ(file.Current(), (Lines{"[Main]", "a=1"}));
}

TEST(ReadSectionValues, ACaseSensitiveListKeepsEachValue) {
  IniOver file({"[Main]", "x=1", "X=2"});
  platform::TStringList list;
  list.SetCaseSensitive(true);
  file.Ini().ReadSectionValues("Main", &list);
  EXPECT_EQ(ToLines(list), (Lines{"x=1", "X=2"}));
}

TEST(ReadSectionValues, ASortedListRefusesTheValuePassAndKeepsThePairs) {
  IniOver file({"[Main]", "b=2", "a=1"});
  platform::TStringList list;
  list.SetSorted(true);
  EXPECT_THROW(file.Ini().ReadSectionValues("Main", &list), platform::EListError);
  EXPECT_EQ(ToLines(list), (Lines{"a=1", "b=2"}));
  EXPECT_EQ(file.Current(), (Lines{"[Main]", "b=2", "a=1"}));
}

TEST(ReadSections, ListsNamesFromEveryKindOfLineUntilAnEmptyBracketedPart) {
  IniOver example({"; old [Zed]", "[Main]", "k=[v]", "[ ]", "[Next]"});
  EXPECT_EQ(Sections(example), (Lines{"Zed", "Main", "v"}));

  IniOver repeated({"[A]", "[a]", "x", "[A]", "[]", "[B]"});
  EXPECT_EQ(Sections(repeated), (Lines{"A", "a", "A"}));

  IniOver emptyKeyLine({"[A]", "k=[]", "[B]"});
  EXPECT_EQ(Sections(emptyKeyLine), (Lines{"A"}));

  IniOver commentEmpty({"; []", "[A]"});
  EXPECT_EQ(Sections(commentEmpty), (Lines{"A"}));

  IniOver none({});
  EXPECT_EQ(Sections(none), Lines{});
}

} // namespace
