#include "IniTestSupport.h"
#include "SystemCodePage.h"

#include "settings/LineGrammar.h"

#include <gtest/gtest.h>

namespace {

struct GrammarCase {
  std::string line;
  std::string entryName;
  std::string entryValue;
  std::string sectionName;
  bool comment;
  bool section;
  bool key;
};

void ExpectGrammar(const GrammarCase& c) {
  SCOPED_TRACE(testing::PrintToString(c.line));
  EXPECT_EQ(settings::GetEntryName(c.line), c.entryName);
  EXPECT_EQ(settings::GetEntryValue(c.line), c.entryValue);
  EXPECT_EQ(settings::GetSectionName(c.line), c.sectionName);
  EXPECT_EQ(settings::IsCommentLine(c.line), c.comment);
  EXPECT_EQ(settings::IsSectionLine(c.line), c.section);
  EXPECT_EQ(settings::IsKeyLine(c.line), c.key);
  EXPECT_EQ(settings::IsEntryLine(c.line), c.section || c.key);
}

TEST(LineGrammar, ReadsEveryKindOfLine) {
  const GrammarCase cases[] = {
      // line                 name        value          section   comment section key
      {"", "", "", "", false, false, false},
      {"   ", "", "", "", false, false, false},
      {"plain text", "", "", "", false, false, false},
      {"[Main]", "", "", "Main", false, true, false},
      {"[]", "", "", "", false, true, false},
      {"  [Main] ; main part", "", "", "Main", false, true, false},
      {"x [Main]", "", "", "Main", false, true, false},
      {"[[A]]", "", "", "[A", false, true, false},
      {"x]y[A]", "", "", "", false, false, false},
      {"[open", "", "", "", false, false, false},
      {"key = value ", "key ", " value ", "", false, false, true},
      {"Key = a = b", "Key ", " a = b", "", false, false, true},
      {"Key=", "Key", "", "", false, false, true},
      {"=value", "", "", "", false, false, true},
      {"Label=Version [2]", "Label", "Version [2]", "2", false, true, true},
      {"Title=[Main]", "Title", "[Main]", "Main", false, true, true},
      {"Path=C:\\[x]", "Path", "C:\\[x]", "x", false, true, true},
      {"; [Old]", "", "", "Old", true, false, false},
      {";k=1", ";k", "1", "", true, false, false},
      {" \t; note", "", "", "", true, false, false},
      {"a;b=c", "a;b", "c", "", false, false, true},
      {"\xEF\xBB\xBF;x", "", "", "", false, false, false},
      {"\xEF\xBB\xBF[Main]", "", "", "Main", false, true, false},
  };
  for (const auto& c : cases) {
    ExpectGrammar(c);
  }
}

TEST(LineGrammar, DoubleByteCharactersHideTheirSecondByte) {
  // In code page 932, 0x83 0x5B and 0x83 0x5D are single characters whose second bytes have the values
  // of "[" and "]"; natively (Windows-1252) they are two characters each.
  const std::string bracketed = "\x83[x]";
  const std::string closeHidden = "[\x83]x]";
  // "caf", 0xE9, "=1": 0xE9 is a lead byte in code page 932 only; in 1252 it is the letter e acute.
  const std::string leadBeforeEquals = "caf\xE9=1";
  if (testfiles::SystemCodePage() == 932) {
    ExpectGrammar({bracketed, "", "", "", false, false, false});
    ExpectGrammar({closeHidden, "", "", "\x83]x", false, true, false});
    ExpectGrammar({leadBeforeEquals, "", "", "", false, false, false});
  } else {
    ExpectGrammar({bracketed, "", "", "x", false, true, false});
    ExpectGrammar({closeHidden, "", "", "\x83", false, true, false});
    ExpectGrammar({leadBeforeEquals, "caf\xE9", "1", "", false, false, true});
  }
}

} // namespace
