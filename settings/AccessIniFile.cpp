#include "settings/AccessIniFile.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"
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

std::u16string TrimmedArgument(const std::string& argument) {
  return TrimChars(platform::AnsiToWide(argument), u" ");
}

std::string TrimBlanksOf(const std::string& text) {
  return platform::WideToAnsi(TrimBlanks(platform::AnsiToWide(text)));
}

std::string PreparedSectionName(const std::string& line) {
  return TrimBlanksOf(GetSectionName(line));
}

std::string PreparedKeyName(const std::string& line) {
  return TrimBlanksOf(GetEntryName(line));
}

std::string PreparedValue(const std::string& line) {
  return platform::WideToAnsi(StripQuotes(TrimBlanks(platform::AnsiToWide(GetEntryValue(line))), u"\""));
}

bool NamesEqual(const std::string& a, const std::string& b) {
  return platform::LocaleBytesEqual(a, b, true);
}

bool IsBlank(const std::string& line) {
  return TrimBlanksOf(line).empty();
}

// The list's text ends at its first NUL, so a write takes no more of an argument than that: the
// rest would cut off every line after the one written.
std::string UpToNul(const std::string& text) {
  return text.substr(0, text.find('\0'));
}

std::string NewKeyLine(const std::string& key, const std::string& value) {
  return platform::WideToAnsi(TrimmedArgument(key) + u"=" + platform::AnsiToWide(value));
}

} // namespace

TAccessIniFile::TAccessIniFile(const platform::TFilePath& FileName) : FFileName(FileName) {
  if (platform::FileExists(FFileName)) {
    FLines.LoadFromFile(FFileName);
  }
  FLoadedText = FLines.Text();
}

TAccessIniFile::~TAccessIniFile() = default;

std::string TAccessIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                       const std::string& Default) {
  return AccessEntry(Section, Ident, Default, nullptr, iamRead);
}

void TAccessIniFile::WriteString(const std::string& Section, const std::string& Ident,
                                 const std::string& Value) {
  AccessEntry(Section, Ident, Value, nullptr, iamWrite);
}

void TAccessIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  AccessEntry(Section, Ident, {}, nullptr, iamDeleteKey);
}

void TAccessIniFile::EraseSection(const std::string& Section) {
  AccessEntry(Section, {}, {}, nullptr, iamEraseSection);
}

void TAccessIniFile::ReadSectionValues(const std::string& Section, platform::TStrings* Strings) {
  if (Strings == nullptr) {
    return;
  }
  Strings->Clear();
  AccessEntry(Section, {}, {}, Strings, iamSectionValues);
  // A key that the section holds more than once takes the value of its first entry everywhere.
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
  for (int n = 0; n < FLines.Count(); ++n) {
    const std::string line = FLines.Get(n);
    const std::string name = PreparedSectionName(line);
    if (!name.empty()) {
      Strings->Add(name);
    }
    if (IsSectionLine(line) && name.empty()) {
      return;
    }
  }
}

void TAccessIniFile::UpdateFile() {
  if (FLines.Text() != FLoadedText) {
    FLines.SaveToFile(FFileName);
  }
}

std::string TAccessIniFile::AccessEntry(const std::string& Section, const std::string& Key,
                                        const std::string& Value, platform::TStrings* List,
                                        TIniAccessMode Mode) {
  const bool writing = Mode == iamWrite;
  const std::string section = writing ? UpToNul(Section) : Section;
  const std::string key = writing ? UpToNul(Key) : Key;
  const std::string value = writing ? UpToNul(Value) : Value;
  const std::string trimmedSection = platform::WideToAnsi(TrimmedArgument(section));
  const std::string trimmedKey = platform::WideToAnsi(TrimmedArgument(key));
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
      if (!NamesEqual(trimmedSection, PreparedSectionName(line))) {
        continue;
      }
      header = n;
    } else if (IsSectionLine(line)) {
      if (Mode == iamWrite) {
        WriteAtSectionEnd(n, key, value);
      } else if (Mode == iamEraseSection) {
        EraseLines(header, n);
      } else if (Mode == iamSectionValues) {
        CollectValues(header, n, *List);
      }
      return value;
    }
    if (!byKey || !NamesEqual(trimmedKey, PreparedKeyName(line))) {
      continue;
    }
    if (Mode == iamRead) {
      return PreparedValue(line);
    }
    if (Mode == iamWrite) {
      FLines.Put(n, GetEntryName(line) + "=" + value);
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
  if (!lastSection || !IsBlank(FLines.Get(end - 1))) {
    // After the last entry line before the end. Above a header that is a comment this walk can reach
    // an earlier section, or ask for the line before the first and fail with the list's index error.
    while (!IsEntryLine(FLines.Get(at - 1))) {
      --at;
    }
  }
  FLines.Insert(at, NewKeyLine(key, value));
  SplitAgain();
}

void TAccessIniFile::WriteNewSection(const std::string& section, const std::string& key,
                                     const std::string& value) {
  FLines.Insert(FLines.Count() - 1, platform::WideToAnsi(u"[" + TrimmedArgument(section) + u"]"));
  FLines.Insert(FLines.Count() - 1, NewKeyLine(key, value));
  SplitAgain();
}

void TAccessIniFile::EraseLines(int header, int end) {
  // Blank and comment lines after the section's last content stay with the next section.
  bool content = false;
  for (int j = end - 1; j >= header; --j) {
    const std::string line = FLines.Get(j);
    content = content || (!IsBlank(line) && !IsCommentLine(line));
    if (content) {
      FLines.Delete(j);
    }
  }
}

void TAccessIniFile::CollectValues(int header, int end, platform::TStrings& list) const {
  for (int k = header; k < end; ++k) {
    const std::string line = FLines.Get(k);
    if (!IsKeyLine(line)) {
      continue;
    }
    const std::string name = PreparedKeyName(line);
    if (!name.empty()) {
      list.Add(name + "=" + PreparedValue(line));
    }
  }
}

// A value holding line breaks becomes lines of its own.
void TAccessIniFile::SplitAgain() {
  FLines.SetText(FLines.Text());
}
