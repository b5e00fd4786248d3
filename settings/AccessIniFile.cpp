#include "settings/AccessIniFile.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "settings/Utf8.h"
#include "strings/StringUnit.h"

#include <unordered_map>

namespace settings {

namespace {

// Marks the end of the lines during a scan. It is a section line, so it ends every section found,
// and it has no name, so no section or key argument ever finds it.
const std::string kSentinel = "[]";

// Removes the sentinel however the scan ends.
class SentinelLine {
public:
  explicit SentinelLine(platform::TStrings& lines) : FLines(lines) { FLines.Add(kSentinel); }
  SentinelLine(const SentinelLine&) = delete;
  SentinelLine& operator=(const SentinelLine&) = delete;
  ~SentinelLine() {
    const int last = FLines.Count() - 1;
    if (last >= 0 && FLines.Get(last) == kSentinel) {
      FLines.Delete(last);
    }
  }

private:
  platform::TStrings& FLines;
};

TLineBreak BreakAt(std::string_view text, std::size_t at) {
  if (text[at] == '\n') {
    return lbLf;
  }
  return at + 1 < text.size() && text[at + 1] == '\n' ? lbCrLf : lbCr;
}

template <typename T> void RemoveAt(std::vector<T>& items, const std::vector<int>& indexes) {
  std::size_t kept = 0;
  auto next = indexes.begin();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (next != indexes.end() && static_cast<std::size_t>(*next) == i) {
      ++next;
    } else {
      if (kept != i) {
        items[kept] = std::move(items[i]);
      }
      ++kept;
    }
  }
  items.resize(kept);
}

std::u16string TrimmedArgument(const std::string& argument, TLineCoding coding) {
  return strings::TrimChars(LineToWide(coding, argument), u" ");
}

// The list's text ends at its first NUL, so a write takes no more of an argument than that: the
// rest would cut off every line after the one written.
std::string UpToNul(const std::string& text) {
  return text.substr(0, text.find('\0'));
}

std::string NewKeyLine(const std::string& key, const std::string& value, TLineCoding coding) {
  return LineFromWide(coding, TrimmedArgument(key, coding) + u"=" + LineToWide(coding, value));
}

} // namespace

TAccessIniFile::TAccessIniFile(const platform::TFilePath& FileName) : FFileName(FileName) {
  FFound = platform::FileExists(FFileName);
  if (FFound) {
    const TTextFile file = ReadTextFile(FFileName);
    FFormat = file.Format;
    FCoding = FFormat.Encoding == teAnsi ? lcAnsi : lcUtf8;
    FLines.SetText(file.Text);
    FBreaks = LineBreaksOf(file.Text, FFormat.LineBreak);
  }
  FLoadedText = FLines.Text();
}

TAccessIniFile::~TAccessIniFile() = default;

std::string TAccessIniFile::FromAnsi(const std::string& text) const {
  return FCoding == lcAnsi ? text : Utf16ToUtf8(platform::AnsiToWide(text));
}

std::string TAccessIniFile::ToAnsi(const std::string& text) const {
  return FCoding == lcAnsi ? text : platform::WideToAnsi(Utf8ToUtf16(text));
}

std::string TAccessIniFile::FromWide(std::u16string_view text) const {
  return LineFromWide(FCoding, text);
}

std::u16string TAccessIniFile::ToWide(std::string_view text) const {
  return LineToWide(FCoding, text);
}

bool TAccessIniFile::CanWrite(std::u16string_view text) const {
  return FCoding == lcUtf8 || platform::WideToAnsiExact(text).has_value();
}

std::string TAccessIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                       const std::string& Default) {
  return ToAnsi(AccessEntry(FromAnsi(Section), FromAnsi(Ident), FromAnsi(Default), nullptr, iamRead));
}

std::u16string TAccessIniFile::ReadString(const std::u16string& Section, const std::u16string& Ident,
                                          const std::u16string& Default) {
  return ToWide(AccessEntry(FromWide(Section), FromWide(Ident), FromWide(Default), nullptr, iamRead));
}

void TAccessIniFile::WriteString(const std::string& Section, const std::string& Ident,
                                 const std::string& Value) {
  AccessEntry(FromAnsi(Section), FromAnsi(Ident), FromAnsi(Value), nullptr, iamWrite);
}

void TAccessIniFile::WriteString(const std::u16string& Section, const std::u16string& Ident,
                                 const std::u16string& Value) {
  AccessEntry(FromWide(Section), FromWide(Ident), FromWide(Value), nullptr, iamWrite);
}

void TAccessIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  AccessEntry(FromAnsi(Section), FromAnsi(Ident), {}, nullptr, iamDeleteKey);
}

void TAccessIniFile::DeleteKey(const std::u16string& Section, const std::u16string& Ident) {
  AccessEntry(FromWide(Section), FromWide(Ident), {}, nullptr, iamDeleteKey);
}

void TAccessIniFile::EraseSection(const std::string& Section) {
  AccessEntry(FromAnsi(Section), {}, {}, nullptr, iamEraseSection);
}

void TAccessIniFile::EraseSection(const std::u16string& Section) {
  AccessEntry(FromWide(Section), {}, {}, nullptr, iamEraseSection);
}

std::vector<std::pair<std::string, std::string>> TAccessIniFile::SectionPairs(const std::string& section) {
  platform::TStringList collected;
  AccessEntry(section, {}, {}, &collected, iamSectionValues);
  std::vector<std::pair<std::string, std::string>> pairs;
  // A key that the section holds more than once takes the value of its first entry everywhere.
  std::unordered_map<std::string, std::string> firstValues;
  for (int i = 0; i < collected.Count(); ++i) {
    const std::string line = collected.Get(i);
    std::string name = GetEntryName(line, FCoding);
    const auto first =
        firstValues.try_emplace(LineNameKey(FCoding, name), GetEntryValue(line, FCoding)).first;
    pairs.emplace_back(std::move(name), first->second);
  }
  return pairs;
}

std::vector<std::u16string> TAccessIniFile::ReadSectionValues(const std::u16string& Section) {
  std::vector<std::u16string> values;
  for (const auto& [name, value] : SectionPairs(FromWide(Section))) {
    values.push_back(ToWide(name + "=" + value));
  }
  return values;
}

std::vector<std::u16string> TAccessIniFile::ReadSection(const std::u16string& Section) {
  std::vector<std::u16string> names;
  for (const auto& pair : SectionPairs(FromWide(Section))) {
    names.push_back(ToWide(pair.first));
  }
  return names;
}

std::vector<std::u16string> TAccessIniFile::ReadSections() {
  std::vector<std::u16string> names;
  for (const std::string& name : SectionNames()) {
    names.push_back(ToWide(name));
  }
  return names;
}

void TAccessIniFile::ReadSectionValues(const std::string& Section, platform::TStrings* Strings) {
  if (Strings == nullptr) {
    return;
  }
  Strings->Clear();
  platform::TStringList collected;
  AccessEntry(FromAnsi(Section), {}, {}, &collected, iamSectionValues);
  for (int i = 0; i < collected.Count(); ++i) {
    Strings->Add(ToAnsi(collected.Get(i)));
  }
  // A key that the section holds more than once takes the value of its first entry everywhere, as
  // the caller's list finds it.
  const int count = Strings->Count();
  for (int i = 0; i < count; ++i) {
    const std::string name = GetEntryName(Strings->Get(i));
    Strings->Put(i, name + "=" + Strings->Values(name));
  }
}

void TAccessIniFile::ReadSection(const std::string& Section, platform::TStrings* Strings) {
  if (Strings == nullptr) {
    return;
  }
  ReadSectionValues(Section, Strings);
  for (int i = 0; i < Strings->Count(); ++i) {
    Strings->Put(i, GetEntryName(Strings->Get(i)));
  }
}

void TAccessIniFile::ReadSections(platform::TStrings* Strings) {
  if (Strings == nullptr) {
    return;
  }
  Strings->Clear();
  for (const std::string& name : SectionNames()) {
    Strings->Add(ToAnsi(name));
  }
}

std::vector<std::string> TAccessIniFile::SectionNames() {
  std::vector<std::string> names;
  for (int n = 0; n < FLines.Count(); ++n) {
    const std::string line = FLines.Get(n);
    const std::string name = PreparedSectionName(line, FCoding);
    if (!name.empty()) {
      names.push_back(name);
    }
    if (IsSectionLine(line, FCoding) && name.empty()) {
      break;
    }
  }
  return names;
}

std::string TAccessIniFile::AccessEntry(const std::string& Section, const std::string& Key,
                                        const std::string& Value, platform::TStrings* List,
                                        TIniAccessMode Mode) {
  const bool writing = Mode == iamWrite;
  const std::string section = writing ? UpToNul(Section) : Section;
  const std::string key = writing ? UpToNul(Key) : Key;
  const std::string value = writing ? UpToNul(Value) : Value;
  const std::string trimmedSection = FromWide(TrimmedArgument(section, FCoding));
  const std::string trimmedKey = FromWide(TrimmedArgument(key, FCoding));
  const bool byKey = Mode == iamRead || Mode == iamWrite || Mode == iamDeleteKey;
  // A name the comparison takes for the empty one is no name at all.
  if (IsNoName(FCoding, trimmedSection) || (byKey && IsNoName(FCoding, trimmedKey)) ||
      (Mode == iamSectionValues && List == nullptr)) {
    return value;
  }

  const SentinelLine sentinel(FLines);
  std::vector<int> deleted;
  int header = -1;
  for (int n = 0; n <= FLines.Count() - 1; ++n) {
    const std::string line = FLines.Get(n);
    if (header < 0) {
      // A line without a section name never opens a section, however the locale compares.
      const std::string name = PreparedSectionName(line, FCoding);
      if (name.empty() || !LineNamesEqual(FCoding, trimmedSection, name)) {
        continue;
      }
      header = n;
    } else if (IsSectionLine(line, FCoding)) {
      if (Mode == iamWrite) {
        WriteAtSectionEnd(n, key, value);
      } else if (Mode == iamEraseSection) {
        EraseLines(header, n);
      } else if (Mode == iamSectionValues) {
        CollectValues(header, n, *List);
      }
      break;
    }
    if (!byKey) {
      continue;
    }
    const std::string name = PreparedKeyName(line, FCoding);
    if (name.empty() || !LineNamesEqual(FCoding, trimmedKey, name)) {
      continue;
    }
    if (Mode == iamRead) {
      return PreparedValue(line, FCoding);
    }
    if (Mode == iamWrite) {
      FLines.Put(n, GetEntryName(line, FCoding) + "=" + value);
      SplitLine(n);
      return value;
    }
    deleted.push_back(n);
  }
  if (!deleted.empty()) {
    RemoveLines(deleted);
  }
  if (writing && header < 0) {
    WriteNewSection(section, key, value);
  }
  return value;
}

void TAccessIniFile::WriteAtSectionEnd(int end, const std::string& key, const std::string& value) {
  int at = end;
  const bool lastSection = end == FLines.Count() - 1;
  if (!lastSection || !IsBlank(FLines.Get(end - 1), FCoding)) {
    // After the last entry line before the end. Above a header that is a comment this walk can reach
    // an earlier section, or ask for the line before the first and fail with the list's index error.
    while (!IsEntryLine(FLines.Get(at - 1), FCoding)) {
      --at;
    }
  }
  InsertLine(at, NewKeyLine(key, value, FCoding));
}

void TAccessIniFile::WriteNewSection(const std::string& section, const std::string& key,
                                     const std::string& value) {
  InsertLine(FLines.Count() - 1, FromWide(u"[" + TrimmedArgument(section, FCoding) + u"]"));
  InsertLine(FLines.Count() - 1, NewKeyLine(key, value, FCoding));
}

void TAccessIniFile::EraseLines(int header, int end) {
  // From the header through the section's last content; blank and comment lines after it stay with
  // the next section.
  int last = end - 1;
  while (last >= header) {
    const std::string line = FLines.Get(last);
    if (!IsBlank(line, FCoding) && !IsCommentLine(line, FCoding)) {
      break;
    }
    --last;
  }
  std::vector<int> erased;
  for (int j = header; j <= last; ++j) {
    erased.push_back(j);
  }
  if (!erased.empty()) {
    RemoveLines(erased);
  }
}

void TAccessIniFile::CollectValues(int header, int end, platform::TStrings& list) const {
  for (int k = header; k < end; ++k) {
    const std::string line = FLines.Get(k);
    if (!IsKeyLine(line, FCoding)) {
      continue;
    }
    const std::string name = PreparedKeyName(line, FCoding);
    if (!name.empty()) {
      list.Add(name + "=" + PreparedValue(line, FCoding));
    }
  }
}

void TAccessIniFile::InsertLine(int at, const std::string& line) {
  FLines.Insert(at, line);
  FBreaks.insert(FBreaks.begin() + at, FFormat.LineBreak);
  SplitLine(at);
}

void TAccessIniFile::SplitLine(int index) {
  const std::string line = FLines.Get(index);
  if (line.find_first_of("\r\n") == std::string::npos) {
    return;
  }
  std::vector<std::string> pieces;
  std::vector<TLineBreak> breaks;
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      pieces.push_back(line.substr(start));
      breaks.push_back(FBreaks[static_cast<std::size_t>(index)]);
      break;
    }
    pieces.push_back(line.substr(start, end - start));
    breaks.push_back(BreakAt(line, end));
    start = end + (breaks.back() == lbCrLf ? 2 : 1);
  }
  FLines.Put(index, pieces.front());
  FLines.InsertLines(index + 1, std::vector<std::string>(pieces.begin() + 1, pieces.end()));
  FBreaks.erase(FBreaks.begin() + index);
  FBreaks.insert(FBreaks.begin() + index, breaks.begin(), breaks.end());
}

void TAccessIniFile::RemoveLines(const std::vector<int>& indexes) {
  FLines.DeleteLines(indexes);
  RemoveAt(FBreaks, indexes);
}

} // namespace settings
