// Edits of generated files, judged by ReadString alone: every edit either reads back as asked, with
// every other name reading as before and the encoding kept, or is refused with the file untouched.
#include "IniTestSupport.h"

#include "settings/EditReadBack.h"
#include "settings/LineGrammar.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using initest::ReadBytes;
using initest::ScratchFolder;
using initest::WriteBytes;

// Lines that meet the grammar's corners: headers in any case and spacing, comments that name a
// section, key lines that are section lines too, blank and nameless lines, quotes and tabs, bytes
// beyond ASCII in code page 1252.
const std::vector<std::string> kLines = {
    "[A]",   "[a]",       " [B] ",  ";[A]",      "[C] ; c", "k=1",     "K = 2", "j=\"q\"", "k=[x]",
    "=v",    "",          " ",      ";k=1",      "x",       "\tk\t=3", "j= v ", "[]",      "k=",
    "m=a=b", "Label=[2]", "[A]x=1", "caf\xE9=1", "[ ]",     "[D]",     "j=4",   "[\xAD]",  "\xAD=1",
};
// 0xAD is the soft hyphen in code page 1252, which Windows' comparison ignores: a name made of it is
// no name there.
const std::vector<std::string> kSections = {"A", "a", " B ", "C", "D", "E", "x", "\xAD"};
const std::vector<std::string> kKeys = {"k", "K", "j", " k ", "m", "Label", "caf\xE9", "new", "\xAD"};
const std::vector<std::string> kValues = {"1", " v ", "\"q\"", "[x]", "a=b", "", "\" sp \"", "z"};
const std::vector<std::string> kBreaks = {"\r\n", "\n", "\r"};

template <typename T> const T& Pick(std::mt19937& random, const std::vector<T>& items) {
  return items[random() % items.size()];
}

std::string GeneratedFile(std::mt19937& random) {
  std::string text;
  const std::size_t lines = random() % 12;
  for (std::size_t i = 0; i < lines; ++i) {
    text += Pick(random, kLines);
    if (i + 1 < lines || random() % 2 == 0) {
      text += Pick(random, kBreaks);
    }
  }
  return text;
}

// Every name pair the edits can reach, read as ReadString reads them.
std::vector<std::string> Readings(settings::TAccessIniFile& ini) {
  std::vector<std::string> values;
  for (const std::string& section : kSections) {
    for (const std::string& key : kKeys) {
      values.push_back(ini.ReadString(section, key, "<none>"));
    }
  }
  return values;
}

bool NamesEqual(const std::string& a, const std::string& b) {
  const auto trim = [](std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  return settings::LineNamesEqual(settings::lcAnsi, trim(a), trim(b));
}

// What ReadString should give for each name pair after the edit.
std::vector<std::string> Expected(const std::vector<std::string>& before, const settings::TIniEdit& edit) {
  std::vector<std::string> expected = before;
  std::size_t i = 0;
  for (const std::string& section : kSections) {
    for (const std::string& key : kKeys) {
      if (NamesEqual(section, edit.Section) &&
          (edit.Kind == settings::ekErase || NamesEqual(key, edit.Key))) {
        expected[i] = edit.Kind == settings::ekSet ? settings::PreparedValueText(edit.Value, settings::lcAnsi)
                                                   : "<none>";
      }
      ++i;
    }
  }
  return expected;
}

TEST(EditProperty, EveryEditReadsBackAsAskedOrIsRefusedWithTheFileUntouched) {
#ifdef _WIN32
  constexpr int kCases = 400;
#else
  constexpr int kCases = 5000;
#endif
  std::mt19937 random(4400);
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  int refused = 0;
  for (int n = 0; n < kCases; ++n) {
    const std::string text = GeneratedFile(random);
    const auto kind = static_cast<settings::TIniEditKind>(random() % 3);
    const settings::TIniEdit edit{kind, Pick(random, kSections),
                                  kind == settings::ekErase ? "" : Pick(random, kKeys),
                                  kind == settings::ekSet ? Pick(random, kValues) : ""};
    SCOPED_TRACE("case " + std::to_string(n) + ": " + testing::PrintToString(text) + " kind " +
                 std::to_string(kind) + " [" + edit.Section + "] " + edit.Key + "=" + edit.Value);
    WriteBytes(path, text);
    settings::TAccessIniFile before(path);
    const std::vector<std::string> readings = Readings(before);
    settings::TAccessIniFile ini(path);
    if (!settings::MakeIniEdit(ini, edit).empty()) {
      ++refused;
      EXPECT_EQ(ReadBytes(path), text);
      continue;
    }
    try {
      ini.UpdateFile();
    } catch (const settings::ETextSaveRefused&) {
      ++refused;
      EXPECT_EQ(ReadBytes(path), text);
      continue;
    }
    settings::TAccessIniFile after(path);
    ASSERT_EQ(Readings(after), Expected(readings, edit));
    if (!text.empty() && !after.Lines().Text().empty()) {
      EXPECT_EQ(after.Format().Encoding, before.Format().Encoding);
    }
  }
  // The generator must reach both outcomes often.
  EXPECT_GT(refused, kCases / 20);
  EXPECT_LT(refused, kCases / 2);
}

} // namespace
