#pragma once

#include "platform/CustomIniFile.h"
#include "platform/StringList.h"
#include "settings/LineGrammar.h"
#include "settings/TextFile.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace settings {

// What a scan of AccessEntry does with the section it finds.
enum TIniAccessMode : std::uint8_t { iamRead, iamWrite, iamDeleteKey, iamEraseSection, iamSectionValues };

// A settings file held in memory as its lines. Reads scan the lines; edits change only the lines
// concerned, so comments, blank lines and spacing stay; the file is written only by UpdateFile, and
// only when the text differs from the text loaded, in the encoding it was read in, each line kept with
// its own line break and new ones with the file's first (see TTextFile).
//
// The lines of a file in the ANSI code page are held as its bytes; those of a UTF-8 or UTF-16 file as
// UTF-8, so that no character is lost that the code page cannot write. The byte-string operations
// take and give text in the ANSI code page whatever the file's encoding; the UTF-16 ones carry every
// character of a UTF-8 or UTF-16 file.
//
// Names compare under the user's locale, ignoring case. Section and key arguments lose their spaces
// at both ends, names in the file all their blanks; values lose their blanks and one pair of
// enclosing double quotes. The first line that names a section opens it (a comment or key line
// with a bracketed part included), and the next section line ends it.
class TAccessIniFile : public platform::TCustomIniFile {
public:
  // Loads the whole file when it exists; a missing file gives no lines. A file that exists but cannot
  // be read throws EFOpenError, one whose bytes are no text ETextEncodingError. The name may be a byte
  // string in the ANSI code page or, for a name in any script, UTF-16.
  explicit TAccessIniFile(const platform::TFilePath& FileName);
  ~TAccessIniFile() override;

  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default) override;
  std::u16string ReadString(const std::u16string& Section, const std::u16string& Ident,
                            const std::u16string& Default) override;
  // A new key goes after the section's last entry line; a new section goes at the end of the file.
  // A value holding line breaks becomes several lines. Each argument counts up to its first NUL.
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) override;
  void ReadSection(const std::string& Section, platform::TStrings* Strings) override;
  void ReadSections(platform::TStrings* Strings) override;
  void ReadSectionValues(const std::string& Section, platform::TStrings* Strings) override;
  void EraseSection(const std::string& Section) override;
  void DeleteKey(const std::string& Section, const std::string& Ident) override;
  // A program links the save with the library settings_save; one that only reads settings links
  // settings_read_only, whose UpdateFile refuses any change with EFCreateError and writes nothing.
  // Lines read from no file are saved only while there still is none (EFileAppeared otherwise).
  void UpdateFile() override;

  // The same operations in UTF-16. A character the file's encoding cannot write (see CanWrite) is
  // written as the ANSI code page's stand-in for it.
  void WriteString(const std::u16string& Section, const std::u16string& Ident, const std::u16string& Value);
  void EraseSection(const std::u16string& Section);
  void DeleteKey(const std::u16string& Section, const std::u16string& Ident);
  std::vector<std::u16string> ReadSections();
  std::vector<std::u16string> ReadSection(const std::u16string& Section);
  std::vector<std::u16string> ReadSectionValues(const std::u16string& Section);

  // Whether the file's encoding writes every character of the text: always for UTF-8 and UTF-16, for
  // the ANSI code page only the characters it has.
  bool CanWrite(std::u16string_view text) const;
  // The encoding and line breaks UpdateFile writes.
  const TTextFormat& Format() const { return FFormat; }
  // How the lines hold their text: the ANSI code page's bytes or UTF-8.
  TLineCoding Coding() const { return FCoding; }
  // The name the file was opened by.
  const platform::TFilePath& FileName() const { return FFileName; }
  // The lines as they stand, for inspection, in Coding.
  const platform::TStringList& Lines() const { return FLines; }

private:
  // Text between the callers and the lines, which are held in FCoding.
  std::string FromAnsi(const std::string& text) const;
  std::string ToAnsi(const std::string& text) const;
  std::string FromWide(std::u16string_view text) const;
  std::u16string ToWide(std::string_view text) const;

  std::vector<std::string> SectionNames();
  // The section's name=value pairs in FCoding, each key taking the value of its first entry.
  std::vector<std::pair<std::string, std::string>> SectionPairs(const std::string& section);

  std::string AccessEntry(const std::string& Section, const std::string& Key, const std::string& Value,
                          platform::TStrings* List, TIniAccessMode Mode);
  void WriteAtSectionEnd(int end, const std::string& key, const std::string& value);
  void WriteNewSection(const std::string& section, const std::string& key, const std::string& value);
  void EraseLines(int header, int end);
  void CollectValues(int header, int end, platform::TStrings& list) const;
  // A new line at the index, ending in the file's first line break.
  void InsertLine(int at, const std::string& line);
  // Makes the line at the index into the lines its text breaks into (a value holding line breaks),
  // as splitting the whole text again would: each piece but the last ends in the break that followed
  // it, the last in the line's own.
  void SplitLine(int index);
  // Removes the lines at the indexes, given in ascending order, in one pass.
  void RemoveLines(const std::vector<int>& indexes);

  platform::TFilePath FFileName;
  // Whether the lines were read from a file.
  bool FFound = false;
  TTextFormat FFormat;
  TLineCoding FCoding = lcAnsi;
  std::string FLoadedText;
  platform::TStringList FLines;
  // The break each line of FLines ends in when saved: a loaded line's own, a new one the file's first.
  std::vector<TLineBreak> FBreaks;
};

} // namespace settings
