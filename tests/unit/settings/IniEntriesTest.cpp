#include "settings/IniEntries.h"
#include "IniTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using initest::Lines;

platform::TStringList ListOf(const Lines& lines) {
  platform::TStringList list;
  for (const std::string& line : lines) {
    list.Add(line);
  }
  return list;
}

TEST(ReadableEntries, AreWhatReadStringFindsSectionBySection) {
  const Lines lines = {"; [Zed]",   "k=z", "[Main]", "a = \" 1 \"", "A=2",
                       "Label=[v]", "b=3", "[main]", "c=4",         "[ ]"};
  const std::vector<settings::TIniEntry> entries = settings::ReadableEntries(ListOf(lines), settings::lcAnsi);
  std::vector<std::string> read;
  for (const settings::TIniEntry& entry : entries) {
    read.push_back(entry.Section + "|" + entry.Key + "|" + entry.Value);
  }
  // The comment names Zed; Main's first key line wins; "Label=[v]" ends Main and opens v; the later
  // [main] is never reached; a blank section name opens nothing.
  EXPECT_EQ(read, (std::vector<std::string>{"Zed|k|z", "Main|a| 1 ", "v|Label|[v]", "v|b|3"}));
}

TEST(LineCuttingSectionShort, NamesTheLineThatEndedTheSectionBeforeTheKey) {
  const struct {
    const char* what;
    Lines lines;
    std::optional<std::string> cut;
  } cases[] = {
      {"a bracket pair in an earlier value", {"[Delphi]", "Note=[x]", "FullPath=a.exe"}, "Note=[x]"},
      {"past two such lines", {"[Delphi]", "A=[x]", "; c", "B=[y]", "FullPath=a.exe"}, "A=[x]"},
      {"the key's own line", {"[Delphi]", "FullPath=C:\\[x64]\\a.exe"}, "FullPath=C:\\[x64]\\a.exe"},
      {"the key read", {"[Delphi]", "FullPath=a.exe", "Note=[x]"}, std::nullopt},
      {"the key in the next header's section",
       {"[Delphi]", "Note=[x]", "[Other]", "FullPath=a.exe"},
       std::nullopt},
      {"no such section", {"[Other]", "Note=[x]", "FullPath=a.exe"}, std::nullopt},
      {"no such key", {"[Delphi]", "Note=[x]", "Path=a.exe"}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(settings::LineCuttingSectionShort(ListOf(c.lines), settings::lcAnsi, "Delphi", "fullpath"),
              c.cut);
  }
}

} // namespace
