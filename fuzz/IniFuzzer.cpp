// Loads arbitrary bytes as a settings file and applies an arbitrary sequence of operations, checking
// after each what must always hold:
//   - bytes that are no text in any encoding are refused whole; others load as their decoded lines;
//   - reads (ReadString, ReadSection, ReadSections, ReadSectionValues) leave the lines as they were;
//   - DeleteKey and EraseSection only remove lines;
//   - WriteString, on a file in the ANSI code page, adds exactly the lines its landing place and line
//     breaks call for (so the scan's sentinel line never survives a call), or fails with the list's
//     index error and changes nothing;
//   - UpdateFile writes the file exactly when the text differs from the text loaded, and then the
//     file holds that text in the file's format, which reads back as the same lines;
//   - the entries iniedit compares (ReadableEntries) are exactly those ReadString finds;
//   - a key read straight after it was written gives the written value, prepared as every value is
//     (blanks trimmed, one pair of enclosing double quotes removed), whenever MustReadBack says so.

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/Locale.h"
#include "platform/StringList.h"
#include "settings/AccessIniFile.h"
#include "settings/IniEntries.h"
#include "strings/StringUnit.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

Lines LinesOf(const platform::TStrings& list) {
  Lines lines;
  for (int i = 0; i < list.Count(); ++i) {
    lines.push_back(list.Get(i));
  }
  return lines;
}

std::string UpToNul(const std::string& text) {
  return text.substr(0, text.find('\0'));
}

std::string Trimmed(const std::string& text, bool blanks) {
  const std::u16string wide = platform::AnsiToWide(text);
  return platform::WideToAnsi(blanks ? strings::TrimBlanks(wide) : strings::TrimChars(wide, u" "));
}

std::string SectionOf(const std::string& line) {
  return Trimmed(settings::GetSectionName(line), true);
}
std::string KeyOf(const std::string& line) {
  return Trimmed(settings::GetEntryName(line), true);
}
std::string Prepared(const std::string& value) {
  return platform::WideToAnsi(strings::StripQuotes(strings::TrimBlanks(platform::AnsiToWide(value)), u"\""));
}
bool Same(const std::string& a, const std::string& b) {
  return platform::LocaleBytesEqual(a, b, true);
}
bool IsBlank(const std::string& line) {
  return Trimmed(line, true).empty();
}
bool HasBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

// Line breaks as the list's text splits them: CR, LF, or CR LF as one.
int BreaksIn(const std::string& text) {
  int breaks = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') {
      ++breaks;
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
    }
  }
  return breaks;
}

// Where WriteString puts its line, worked out from the lines before the call and the scan's rules.
struct Landing {
  std::optional<int> header;   // the first line naming the section
  std::optional<int> match;    // the first line of the section naming the key
  std::optional<int> insertAt; // where a new key line goes into a found section
  bool fails = false;          // the walk above a comment header asks for the line before the first
};

Landing FindLanding(Lines lines, const std::string& section, const std::string& key) {
  Landing landing;
  if (section.empty() || key.empty()) {
    return landing;
  }
  lines.push_back("[]");
  const int count = static_cast<int>(lines.size());
  int end = count - 1;
  for (int n = 0; n < count; ++n) {
    if (!landing.header) {
      if (!Same(section, SectionOf(lines[n]))) {
        continue;
      }
      landing.header = n;
    } else if (settings::IsSectionLine(lines[n])) {
      end = n;
      break;
    }
    if (Same(key, KeyOf(lines[n]))) {
      landing.match = n;
      return landing;
    }
  }
  if (!landing.header) {
    return landing;
  }
  int at = end;
  if (end != count - 1 || !IsBlank(lines[end - 1])) {
    while (at >= 1 && !settings::IsEntryLine(lines[at - 1])) {
      --at;
    }
    landing.fails = at == 0;
  }
  landing.insertAt = at;
  return landing;
}

// A read straight after WriteString(section, key, value), with the section and key up to their first
// NUL as the write takes them, must give the prepared value when the
// written line carries the key, stays inside the section and leaves the section's bounds alone:
//   - the section and key are not empty after trimming their spaces, and the section, the key and
//     the value (each up to its first NUL) hold no line break;
//   - a replaced line: it is the header and still names the section, or it is a later line of the
//     section and does not become a section line;
//   - a new line in a found section lands below the header (not above a comment header), names the
//     key and is no section line;
//   - a new section: its header names the section and not the key, and the new line names the key
//     and is no section line.
bool MustReadBack(const Lines& before, const Landing& landing, const std::string& section,
                  const std::string& key, const std::string& value) {
  if (section.empty() || key.empty() || HasBreak(section) || HasBreak(key) || HasBreak(value)) {
    return false;
  }
  const std::string newLine = key + "=" + value;
  const bool newLineCarriesKey = Same(key, KeyOf(newLine)) && !settings::IsSectionLine(newLine);
  if (!landing.header) {
    const std::string header = "[" + section + "]";
    return Same(section, SectionOf(header)) && !Same(key, KeyOf(header)) && newLineCarriesKey;
  }
  if (landing.match) {
    const std::string replaced = settings::GetEntryName(before[*landing.match]) + "=" + value;
    return *landing.match == *landing.header ? Same(section, SectionOf(replaced))
                                             : !settings::IsSectionLine(replaced);
  }
  return !landing.fails && *landing.insertAt > *landing.header && newLineCarriesKey;
}

bool IsSubsequence(const Lines& part, const Lines& whole) {
  std::size_t i = 0;
  for (const auto& line : whole) {
    if (i < part.size() && part[i] == line) {
      ++i;
    }
  }
  return i == part.size();
}

void CheckWrite(settings::TAccessIniFile& ini, const std::string& section, const std::string& key,
                const std::string& value) {
  const Lines before = LinesOf(ini.Lines());
  const std::string trimmedSection = Trimmed(UpToNul(section), false);
  const std::string trimmedKey = Trimmed(UpToNul(key), false);
  const std::string cutValue = UpToNul(value);
  const Landing landing = FindLanding(before, trimmedSection, trimmedKey);
  try {
    ini.WriteString(section, key, value);
  } catch (const platform::EListError&) {
    Require(landing.fails && !landing.match, "only the walk above a comment header fails");
    Require(LinesOf(ini.Lines()) == before, "a failed write changes nothing");
    return;
  }
  const Lines after = LinesOf(ini.Lines());
  if (trimmedSection.empty() || trimmedKey.empty()) {
    Require(after == before, "a write with an empty section or key changes nothing");
    return;
  }
  Require(!landing.fails || landing.match.has_value(), "the write that must fail did not");
  // Line breaks in the value, and in the key and section of new lines, make lines of their own.
  int added = BreaksIn(cutValue);
  if (!landing.match) {
    added += 1 + BreaksIn(trimmedKey);
  }
  if (!landing.header) {
    added += 1 + BreaksIn(trimmedSection);
  }
  Require(after.size() == before.size() + static_cast<std::size_t>(added),
          "a write adds its lines and nothing else");
  if (MustReadBack(before, landing, trimmedSection, trimmedKey, cutValue)) {
    Require(ini.ReadString(UpToNul(section), UpToNul(key), "") == Prepared(cutValue),
            "a written key reads back");
  }
}

template <typename Read> void CheckRead(settings::TAccessIniFile& ini, Read read) {
  const Lines before = LinesOf(ini.Lines());
  read();
  Require(LinesOf(ini.Lines()) == before, "a read leaves the lines as they were");
}

template <typename Remove> void CheckRemoval(settings::TAccessIniFile& ini, Remove remove) {
  const Lines before = LinesOf(ini.Lines());
  remove();
  Require(IsSubsequence(LinesOf(ini.Lines()), before), "deleting only removes lines");
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void CheckUpdate(settings::TAccessIniFile& ini, const std::string& path, const std::string& loadedText) {
  const std::string marker = "\x02 not written";
  WriteFile(path, marker);
  const std::string text = ini.Lines().Text();
  try {
    ini.UpdateFile();
  } catch (const settings::ETextSaveRefused&) {
    Require(text != loadedText && ReadFile(path) == marker,
            "a save is refused only for changed text, and writes nothing");
    return;
  }
  const std::string saved = ReadFile(path);
  if (text == loadedText) {
    Require(saved == marker, "UpdateFile writes nothing when the text is unchanged");
    return;
  }
  // Each line keeps its own break, so the bytes are not the format's alone; what they read as is.
  const settings::TTextDecoded reread = settings::DecodeText(saved);
  Require(reread.File.has_value(), "a saved file reads as text");
  const settings::TTextEncoding was = ini.Format().Encoding;
  const settings::TTextEncoding now = reread.File->Format.Encoding;
  Require(now == was || (was == settings::teUtf8 && (now == settings::teAnsi || now == settings::teUtf8Bom)),
          "a saved file reads in its own encoding, or as UTF-8 read the same way");
  platform::TStringList lines;
  lines.SetText(reread.File->Text);
  Require(lines.Text() == text, "a saved file reads back as the lines saved");
}

const std::u16string kAbsent = u"\x01 absent";

std::u16string Wide(const settings::TAccessIniFile& ini, const std::string& text) {
  return LineToWide(ini.Coding(), text);
}

// The entries iniedit compares before and after an edit are exactly what ReadString finds, and a
// section or key it does not list reads as absent.
void CheckEntries(settings::TAccessIniFile& ini) {
  const std::vector<settings::TIniEntry> entries = ReadableEntries(ini.Lines(), ini.Coding());
  for (const settings::TIniEntry& entry : entries) {
    Require(ini.ReadString(Wide(ini, entry.Section), Wide(ini, entry.Key), kAbsent) == Wide(ini, entry.Value),
            "a listed entry reads as listed");
  }
  const Lines before = LinesOf(ini.Lines());
  for (int n = 0; n < ini.Lines().Count(); ++n) {
    const std::string line = ini.Lines().Get(n);
    const std::string section = PreparedSectionName(line, ini.Coding());
    const std::string key = PreparedKeyName(line, ini.Coding());
    if (section.empty() || key.empty()) {
      continue;
    }
    const bool listed = std::ranges::any_of(entries, [&](const settings::TIniEntry& entry) {
      return LineNamesEqual(ini.Coding(), entry.Section, section) &&
             LineNamesEqual(ini.Coding(), entry.Key, key);
    });
    Require(listed || ini.ReadString(Wide(ini, section), Wide(ini, key), kAbsent) == kAbsent,
            "an entry not listed reads as absent");
  }
  Require(LinesOf(ini.Lines()) == before, "listing the entries leaves the lines as they were");
}

// A name that the file already holds, or one made up.
std::string PickName(FuzzedDataProvider& input, const settings::TAccessIniFile& ini, bool section) {
  const int count = ini.Lines().Count();
  if (count > 0 && input.ConsumeBool()) {
    const std::string line = ini.Lines().Get(input.ConsumeIntegralInRange(0, count - 1));
    return section ? settings::GetSectionName(line) : settings::GetEntryName(line);
  }
  return input.ConsumeRandomLengthString(24);
}

std::string ScratchPath() {
  return "/tmp/ini-fuzz-" + std::to_string(::getpid()) + ".ini";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string path = ScratchPath();
  const std::string bytes = input.ConsumeRandomLengthString(4096);
  WriteFile(path, bytes);

  const settings::TTextDecoded decoded = settings::DecodeText(bytes);
  if (!decoded.File) {
    try {
      settings::TAccessIniFile refused(path);
      Require(false, "a file that is no text is refused");
    } catch (const settings::ETextEncodingError&) {
    }
    std::remove(path.c_str());
    return 0;
  }
  platform::TStringList loaded;
  loaded.SetText(decoded.File->Text);
  const std::string loadedText = loaded.Text();
  settings::TAccessIniFile ini(path);
  Require(ini.Lines().Text() == loadedText, "construction loads the file's lines");
  Require(ini.Format() == decoded.File->Format, "construction takes the file's format");
  // The model of a write below reads lines as the ANSI code page's bytes.
  const bool ansi = ini.Format().Encoding == settings::teAnsi;

  while (input.remaining_bytes() > 0) {
    const std::string section = PickName(input, ini, true);
    const std::string key = PickName(input, ini, false);
    platform::TStringList list;
    switch (input.ConsumeIntegralInRange(0, 8)) {
    case 0:
      CheckRead(ini, [&] { ini.ReadString(section, key, ""); });
      break;
    case 1:
      if (ansi) {
        CheckWrite(ini, section, key, input.ConsumeRandomLengthString(32));
      } else {
        try {
          ini.WriteString(section, key, input.ConsumeRandomLengthString(32));
        } catch (const platform::EListError&) {
          // As in a file of the code page: a header on a comment with no entry line above it.
        }
      }
      break;
    case 2:
      CheckRemoval(ini, [&] { ini.DeleteKey(section, key); });
      break;
    case 3:
      CheckRemoval(ini, [&] { ini.EraseSection(section); });
      break;
    case 4:
      CheckRead(ini, [&] { ini.ReadSection(section, &list); });
      break;
    case 5:
      CheckRead(ini, [&] { ini.ReadSectionValues(section, &list); });
      break;
    case 6:
      list.SetSorted(true);
      CheckRead(ini, [&] {
        try {
          ini.ReadSectionValues(section, &list);
        } catch (const platform::EListError&) {
          Require(list.Count() > 0, "only replacing a collected pair fails");
        }
      });
      break;
    case 7:
      CheckRead(ini, [&] { ini.ReadSections(&list); });
      break;
    default:
      CheckUpdate(ini, path, loadedText);
      break;
    }
  }
  CheckEntries(ini);
  std::remove(path.c_str());
  return 0;
}
