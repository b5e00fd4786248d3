#include "settings/AccessIniFile.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "settings/Utf8.h"
#include "strings/StringUnit.h"

namespace {

// Marks the end of the lines during a scan. It is a section line, so it ends every section found,
// and its name is empty, so no section argument ever finds it.
const std::string kSentinel = "[]";

// Removes the sentinel however the scan ends.
class SentinelLine {
public:
  explicit SentinelLine(platform::TStrings& lines) : FLines(lines) { FLines.Add(kSentinel); }
  SentinelLine(const SentinelLine&) = delete;
  SentinelLine& operator=(const SentinelLine&) = delete;
  ~SentinelLine() { FLines.Delete(FLines.Count() - 1); }

private:
  platform::TStrings& FLines;
};

std::u16string TrimmedArgument(const std::string& argument, TLineCoding coding) {
  return TrimChars(LineToWide(coding, argument), u" ");
}

// The list's text ends at its first NUL, so a write takes no more of an argument than that: the
// rest would cut off every line after the one written.
std::string UpToNul(const std::string& text) {
  return text.substr(0, text.find('\0'));
}

std::vector<std::string> LinesOf(const platform::TStrings& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) {
    lines.push_back(list.Get(i));
  }
  return lines;
}

std::string NewKeyLine(const std::string& key, const std::string& value, TLineCoding coding) {
  return LineFromWide(coding, TrimmedArgument(key, coding) + u"=" + LineToWide(coding, value));
}

} // namespace

TAccessIniFile::TAccessIniFile(const platform::TFilePath& FileName) : FFileName(FileName) {
  if (platform::FileExists(FFileName)) {
    const TTextFile file = ReadTextFile(FFileName);
    FFormat = file.Format;
    FCoding = FFormat.Encoding == teAnsi ? lcAnsi : lcUtf8;
    FLines.SetText(file.Text);
    FLoadedBreaks = LineBreaksOf(file.Text, FFormat.LineBreak);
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
  for (int i = 0; i < collected.Count(); ++i) {
    const std::string line = collected.Get(i);
    pairs.emplace_back(GetEntryName(line, FCoding), GetEntryValue(line, FCoding));
  }
  // A key that the section holds more than once takes the value of its first entry everywhere.
  for (auto& [name, value] : pairs) {
    for (const auto& [firstName, firstValue] : pairs) {
      if (LineNamesEqual(FCoding, firstName, name)) {
        value = firstValue;
        break;
      }
    }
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

void TAccessIniFile::UpdateFile() {
  const std::string text = FLines.Text();
  if (text != FLoadedText) {
    platform::TStringList loaded;
    loaded.SetText(FLoadedText);
    WriteTextFile(FFileName, FFormat, text,
                  KeptLineBreaks(LinesOf(loaded), FLoadedBreaks, LinesOf(FLines), FFormat.LineBreak));
  }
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
  if (trimmedSection.empty() || (byKey && trimmedKey.empty()) ||
      (Mode == iamSectionValues && List == nullptr)) {
    return value;
  }

  const SentinelLine sentinel(FLines);
  int header = -1;
  for (int n = 0; n <= FLines.Count() - 1; ++n) {
    const std::string line = FLines.Get(n);
    if (header < 0) {
      if (!LineNamesEqual(FCoding, trimmedSection, PreparedSectionName(line, FCoding))) {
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
      return value;
    }
    if (!byKey || !LineNamesEqual(FCoding, trimmedKey, PreparedKeyName(line, FCoding))) {
      continue;
    }
    if (Mode == iamRead) {
      return PreparedValue(line, FCoding);
    }
    if (Mode == iamWrite) {
      FLines.Put(n, GetEntryName(line, FCoding) + "=" + value);
      SplitAgain();
      return value;
    }
    FLines.Delete(n);
    --n;
  }
  if (writing) {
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
  FLines.Insert(at, NewKeyLine(key, value, FCoding));
  SplitAgain();
}

void TAccessIniFile::WriteNewSection(const std::string& section, const std::string& key,
                                     const std::string& value) {
  FLines.Insert(FLines.Count() - 1, FromWide(u"[" + TrimmedArgument(section, FCoding) + u"]"));
  FLines.Insert(FLines.Count() - 1, NewKeyLine(key, value, FCoding));
  SplitAgain();
}

void TAccessIniFile::EraseLines(int header, int end) {
  // Blank and comment lines after the section's last content stay with the next section.
  bool content = false;
  for (int j = end - 1; j >= header; --j) {
    const std::string line = FLines.Get(j);
    content = content || (!IsBlank(line, FCoding) && !IsCommentLine(line, FCoding));
    if (content) {
      FLines.Delete(j);
    }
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

// A value holding line breaks becomes lines of its own.
void TAccessIniFile::SplitAgain() {
  FLines.SetText(FLines.Text());
}
