#include "IniTestSupport.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using initest::IniOver;
using initest::Lines;

struct EditCase {
  const char* what;
  Lines before;
  std::function<void(settings::TAccessIniFile&)> edit;
  Lines after;
};

void ExpectEdits(std::initializer_list<EditCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IniOver file(c.before);
    c.edit(file.Ini());
    EXPECT_EQ(file.Current(), c.after);
  }
}

auto Write(std::string section, std::string key, std::string value) {
  return [=](settings::TAccessIniFile& ini) { ini.WriteString(section, key, value); };
}

auto Delete(std::string section, std::string key) {
  return [=](settings::TAccessIniFile& ini) { ini.DeleteKey(section, key); };
}

auto Erase(std::string section) {
  return [=](settings::TAccessIniFile& ini) { ini.EraseSection(section); };
}

const Lines kTwoSections = {"[Main]", "a=1", "", "; about the next part", "[Next]", "b=2"};

TEST(WriteString, PlacesNewKeysAfterTheSectionsLastEntryAndNewSectionsAtTheEnd) {
  ExpectEdits({
      {"new key after the last key",
       kTwoSections,
       Write("Main", "c", "3"),
       {"[Main]", "a=1", "c=3", "", "; about the next part", "[Next]", "b=2"}},
      {"new key in the last section",
       kTwoSections,
       Write("Next", "c", "3"),
       {"[Main]", "a=1", "", "; about the next part", "[Next]", "b=2", "c=3"}},
      {"new section, arguments trimmed, value as passed",
       kTwoSections,
       Write(" Extra ", " k ", " v "),
       {"[Main]", "a=1", "", "; about the next part", "[Next]", "b=2", "[Extra]", "k= v "}},
      {"into an empty file", {}, Write("Section", "key", "value"), {"[Section]", "key=value"}},
      {"after the header of an empty section",
       {"[Main]", "", "[Next]"},
       Write("Main", "k", "v"),
       {"[Main]", "k=v", "", "[Next]"}},
      {"after a blank last line",
       {"[Main]", "a=1", ""},
       Write("Main", "b", "2"),
       {"[Main]", "a=1", "", "b=2"}},
      {"a header found on a comment goes after the entry above",
       {"[One]", "a=1", "; [Two] was here"},
       Write("Two", "k", "v"),
       {"[One]", "a=1", "k=v", "; [Two] was here"}},
      {"a header found on a comment with an entry line after it",
       {"; [Two]", "a=1", "", "[Three]"},
       Write("Two", "k", "v"),
       {"; [Two]", "a=1", "k=v", "", "[Three]"}},
  });
}

TEST(WriteString, ReplacesTheValueOfTheFirstMatchingLineOnly) {
  ExpectEdits({
      {"any case",
       kTwoSections,
       Write("main", "A", "9"),
       {"[Main]", "a=9", "", "; about the next part", "[Next]", "b=2"}},
      {"keeps the text before the equals sign",
       {"[Main]", "  Key  = old ; note"},
       Write("Main", "key", "new"),
       {"[Main]", "  Key  =new"}},
      {"first of two", {"[Main]", "k=1", "k=2"}, Write("Main", "k", "x"), {"[Main]", "k=x", "k=2"}},
      {"value as passed", {"[Main]", "k=1"}, Write("Main", "k", " \"q\" "), {"[Main]", "k= \"q\" "}},
      {"the header itself", {"Title=[Main]", "x=1"}, Write("Main", "Title", "T"), {"Title=T", "x=1"}},
      {"a comment line by its name", {"[Main]", ";k=1"}, Write("Main", ";k", "2"), {"[Main]", ";k=2"}},
  });
}

TEST(WriteString, ALineBreakInTheValueMakesLinesOfTheirOwn) {
  ExpectEdits({
      {"CR LF",
       {"[Main]", "k=1", "[Next]"},
       Write("Main", "k", "a\r\nb=2"),
       {"[Main]", "k=a", "b=2", "[Next]"}},
      {"LF then CR", {"[Main]"}, Write("Main", "k", "a\n\rb"), {"[Main]", "k=a", "", "b"}},
      {"trailing break", {"[Main]"}, Write("Main", "k", "a\r"), {"[Main]", "k=a", ""}},
  });
}

TEST(WriteString, TakesEachArgumentUpToItsFirstNul) {
  const std::string nul(1, '\0');
  ExpectEdits({
      {"value",
       {"[Main]", "k=1", "x=2", "[Next]", "y=3"},
       Write("Main", "k", "v" + nul + "w"),
       {"[Main]", "k=v", "x=2", "[Next]", "y=3"}},
      {"key of a new line",
       {"[Main]", "x=2", "[Next]", "y=3"},
       Write("Main", "k" + nul + "z", "v"),
       {"[Main]", "x=2", "k=v", "[Next]", "y=3"}},
      {"section", {"[Main]", "x=2"}, Write("New" + nul + "z", "k", "v"), {"[Main]", "x=2", "[New]", "k=v"}},
  });
}

TEST(WriteString, DoubleByteTextKeepsItsBytes) {
  // 0x95 0x5C and 0x83 0x5D are characters of code page 932 whose second bytes are a backslash and "]".
  const std::string section = "\x95\x5C";
  const std::string key = "\x83\x5D";
  const std::string value = "C:\\\x95\x5C\\x";
  IniOver file({"[Main]"});
  file.Ini().WriteString(section, key, value);
  EXPECT_EQ(file.Current(), (Lines{"[Main]", "[" + section + "]", key + "=" + value}));
  EXPECT_EQ(file.Ini().ReadString(section, key, "none"), value);
}

TEST(WriteString, EmptyArgumentsChangeNothing) {
  ExpectEdits({
      {"empty section", kTwoSections, Write("", "k", "v"), kTwoSections},
      {"spaces only key", kTwoSections, Write("Main", "   ", "v"), kTwoSections},
      {"same value", kTwoSections, Write("Main", "a", "1"), kTwoSections},
  });
}

TEST(WriteString, HeaderOnACommentWithNoEntryLineAboveFailsWithTheListError) {
  for (const Lines& lines : {Lines{"; [Two]"}, Lines{"", "; [Two]", "; note"}}) {
    IniOver file(lines);
    EXPECT_THROW(file.Ini().WriteString("Two", "k", "v"), platform::EListError);
    EXPECT_EQ(file.Current(), lines);
  }
}

TEST(DeleteKey, RemovesEveryMatchOfTheFirstSectionOnly) {
  ExpectEdits({
      {"every case",
       {"[Main]", "k=1", "x=2", "K = 3", "[Main]", "k=4"},
       Delete("main", "k"),
       {"[Main]", "x=2", "[Main]", "k=4"}},
      {"consecutive matches", {"[Main]", "k=1", "k=2", "k=3"}, Delete("Main", "k"), {"[Main]"}},
      {"the header itself", {"k=[Main]", "k=2", "x=1"}, Delete("Main", "k"), {"x=1"}},
      {"a comment by its name", {"[Main]", ";k=1", "k=2"}, Delete("Main", ";k"), {"[Main]", "k=2"}},
      {"missing section", kTwoSections, Delete("None", "a"), kTwoSections},
      {"empty key", kTwoSections, Delete("Main", " "), kTwoSections},
  });
}

TEST(EraseSection, RemovesTheFirstSectionUpToItsLastContent) {
  ExpectEdits({
      {"comments after the content stay",
       {"[Main]", "a=1", "; note", "", "b=2", "", "; about the next part", "[Next]"},
       Erase("Main"),
       {"", "; about the next part", "[Next]"}},
      {"last section ending in a blank line and a comment",
       {"[A]", "x=1", "[Main]", "a=1", "", "; end"},
       Erase("Main"),
       {"[A]", "x=1", "", "; end"}},
      {"only the first of two", {"[Main]", "a=1", "[Main]", "b=2"}, Erase("main"), {"[Main]", "b=2"}},
      {"the only section", {"[Main]", "a=1"}, Erase("Main"), {}},
      {"header only", {"[Main]", "[Next]"}, Erase("Main"), {"[Next]"}},
      {"comment header without content",
       {"; [Main]", "; more", "", "[Next]"},
       Erase("Main"),
       {"; [Main]", "; more", "", "[Next]"}},
      {"comment header with content", {"x=0", "; [Main]", "a=1", "[Next]"}, Erase("Main"), {"x=0", "[Next]"}},
      {"missing section", kTwoSections, Erase("None"), kTwoSections},
      {"empty section argument", kTwoSections, Erase("  "), kTwoSections},
  });
}

} // namespace
