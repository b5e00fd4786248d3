#pragma once

#include "platform/CustomIniFile.h"
#include "platform/StringList.h"
#include "settings/LineGrammar.h"

#include <cstdint>
#include <string>

// What a scan of AccessEntry does with the section it finds.
enum TIniAccessMode : std::uint8_t { iamRead, iamWrite, iamDeleteKey, iamEraseSection, iamSectionValues };

// A settings file held in memory as its lines. Reads scan the lines; edits change only the lines
// concerned, so comments, blank lines and spacing stay; the file is written only by UpdateFile, and
// only when the text differs from the text loaded.
//
// Names compare under the user's locale, ignoring case. Section and key arguments lose their spaces
// at both ends, names in the file all their blanks; values lose their blanks and one pair of
// enclosing double quotes. The first line that names a section opens it (a comment or key line
// with a bracketed part included), and the next section line ends it.
class TAccessIniFile : public platform::TCustomIniFile {
public:
  // Loads the whole file when it exists; a missing file gives no lines. A file that exists but cannot
  // be read throws EFOpenError. The name may be a byte string in the ANSI code page or, for a name
  // in any script, UTF-16; the file's content is bytes in the ANSI code page either way.
  explicit TAccessIniFile(const platform::TFilePath& FileName);
  ~TAccessIniFile() override;

  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default) override;
  // A new key goes after the section's last entry line; a new section goes at the end of the file.
  // A value holding line breaks becomes several lines. Each argument counts up to its first NUL.
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) override;
  void ReadSection(const std::string& Section, platform::TStrings* Strings) override;
  void ReadSections(platform::TStrings* Strings) override;
  void ReadSectionValues(const std::string& Section, platform::TStrings* Strings) override;
  void EraseSection(const std::string& Section) override;
  void DeleteKey(const std::string& Section, const std::string& Ident) override;
  void UpdateFile() override;

  // The lines as they stand, for inspection.
  const platform::TStringList& Lines() const { return FLines; }

private:
  std::string AccessEntry(const std::string& Section, const std::string& Key, const std::string& Value,
                          platform::TStrings* List, TIniAccessMode Mode);
  void WriteAtSectionEnd(int end, const std::string& key, const std::string& value);
  void WriteNewSection(const std::string& section, const std::string& key, const std::string& value);
  void EraseLines(int header, int end);
  void CollectValues(int header, int end, platform::TStrings& list) const;
  void SplitAgain();

  platform::TFilePath FFileName;
  std::string FLoadedText;
  platform::TStringList FLines;
};
