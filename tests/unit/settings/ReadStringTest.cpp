#include "IniTestSupport.h"
#include "SystemCodePage.h"

#include <gtest/gtest.h>

namespace {

using initest::IniOver;
using initest::Lines;

struct ReadCase {
  Lines lines;
  std::string section;
  std::string key;
  std::string expected;
};

constexpr const char* kDefault = "(default)";

TEST(ReadString, FindsTheFirstMatchingLineOfTheFirstSectionOfThatName) {
  const Lines example = {"; settings", "[Main]", "Path =  \"C:\\Program Files\\Tool\\tool.exe\"",
                         "Mode=fast ; quick start", "path=second"};
  const ReadCase cases[] = {
      {example, "main", "PATH", "C:\\Program Files\\Tool\\tool.exe"},
      {example, "Main", "Mode", "fast ; quick start"},
      {example, "Main", "missing", kDefault},
      {example, "Other", "Path", kDefault},
      {{"[Main]", "a=1", "[Main]", "b=2"}, "Main", "b", kDefault},
      {{"[Main]", "k=1", "K=2"}, "Main", "k", "1"},
      {{"[One]", "k=1", "[Two]", "k=2"}, "Two", "k", "2"},
      {{"k=0", "[Main]", "x=1"}, "Main", "k", kDefault},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section + "/" + c.key);
    IniOver file(c.lines);
    EXPECT_EQ(file.Ini().ReadString(c.section, c.key, kDefault), c.expected);
  }
}

TEST(ReadString, PreparesArgumentsNamesAndValues) {
  const ReadCase cases[] = {
      {{"[Main]", "k=v"}, "  Main  ", " k ", "v"},
      {{"[ Main ]", "k=v"}, "Main", "k", "v"},
      {{"[MAIN]", "k=v"}, "main", "K", "v"},
      {{"[\tMain\t]", "\t k \t= v"}, "Main", "k", "v"},
      {{"[Main]", "k=v"}, "\tMain", "k", kDefault},
      {{"[Main]", "k=v"}, "Main", "k\t", kDefault},
      {{"[Main]", "k=v"}, "", "k", kDefault},
      {{"[Main]", "k=v"}, "   ", "k", kDefault},
      {{"[Main]", "k=v"}, "Main", "  ", kDefault},
      {{"[Main]", "k m=v"}, "Main", "km", kDefault},
      {{"[Main]", "Key="}, "Main", "Key", ""},
      {{"[Main]", "=value"}, "Main", "value", kDefault},
      {{"[Main]", "no equals"}, "Main", "no equals", kDefault},
      {{"[Main]", "Key = a = b"}, "Main", "Key", "a = b"},
      {{"[Main]", "k= \"a\"b\" "}, "Main", "k", "a\"b"},
      {{"[Main]", "k=\""}, "Main", "k", "\""},
      {{"[Main]", "k=\"\""}, "Main", "k", ""},
      {{"[Main]", "k='a'"}, "Main", "k", "'a'"},
      {{"[Main]", "k=\"\"a\"\""}, "Main", "k", "\"a\""},
      {{"[Main]", "k=\" a \""}, "Main", "k", " a "},
      {{"[Main]", ";k=1"}, "Main", ";k", "1"},
      {{"[Main]", ";k=1"}, "Main", "k", kDefault},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines) + " " + c.section + "/" + c.key);
    IniOver file(c.lines);
    EXPECT_EQ(file.Ini().ReadString(c.section, c.key, kDefault), c.expected);
  }
}

TEST(ReadString, AnyLineWithABracketedPartOpensOrEndsASection) {
  const ReadCase cases[] = {
      {{"[Main]", "Label=Version [2]", "Path=C:\\x"}, "Main", "Path", kDefault},
      {{"; [Main]", "[Main]", "Path=C:\\x"}, "Main", "Path", kDefault},
      {{"; [Main]", "Path=C:\\a", "[Main]", "Path=C:\\b"}, "Main", "Path", "C:\\a"},
      {{"Title=[Main]"}, "Main", "Title", "[Main]"},
      {{"x]y[Main]", "k=v"}, "Main", "k", kDefault},
      {{"[Main]", "; [Other] is a comment", "k=v"}, "Main", "k", "v"},
      {{"\xEF\xBB\xBF[Main]", "k=v"}, "Main", "k", "v"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines));
    IniOver file(c.lines);
    EXPECT_EQ(file.Ini().ReadString(c.section, c.key, kDefault), c.expected);
  }
}

TEST(ReadString, ByteOrderMarkBeforeASemicolonLeavesAKeyLine) {
  // The file is UTF-8 (well-formed, beyond ASCII). The mark within it is no blank, so it keeps ";" from
  // starting a comment, and the line is a key line named with the mark.
  IniOver file({"[Main]", "\xEF\xBB\xBF;k=v"});
  EXPECT_EQ(file.Ini().ReadString(u"Main", u"\uFEFF;k", u"(default)"), u"v");
}

TEST(ReadString, NeverChangesTheLines) {
  const Lines lines = {"[Main]", "a=1", "[]", "; [x]", "b"};
  IniOver file(lines);
  const std::pair<std::string, std::string> requests[] = {
      {"Main", "a"}, {"", "a"}, {"Main", ""}, {"x", "b"}, {"none", "a"}};
  for (const auto& [section, key] : requests) {
    file.Ini().ReadString(section, key, kDefault);
  }
  EXPECT_EQ(file.Current(), lines);
}

TEST(ReadString, DoubleByteCharactersKeepTheirSecondByte) {
  // In code page 932, 0x83 0x5D is one character whose second byte has the value of "]": the section
  // name runs to the "]" after it. In Windows-1252 the first "]" ends the name.
  IniOver file({"[\x83]]", "k=1"});
  if (testfiles::SystemCodePage() == 932) {
    EXPECT_EQ(file.Ini().ReadString("\x83]", "k", kDefault), "1");
    EXPECT_EQ(file.Ini().ReadString("\x83", "k", kDefault), kDefault);
  } else {
    EXPECT_EQ(file.Ini().ReadString("\x83]", "k", kDefault), kDefault);
    EXPECT_EQ(file.Ini().ReadString("\x83", "k", kDefault), "1");
  }
}

} // namespace
