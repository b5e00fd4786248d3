#pragma once

#include "settings/AccessIniFile.h"
#include "settings/IniEntries.h"
#include "settings/LineText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace settings {

// An edit of a settings file as its caller asked it, the texts in the file's line coding.
enum TIniEditKind : std::uint8_t { ekSet, ekDelete, ekErase };
struct TIniEdit {
  TIniEditKind Kind;
  std::string Section;
  std::string Key;
  std::string Value;
};

// Why the file's entries after the edit are not what it asked, naming the rule of the file's format
// that stands in the way; empty when they are. An entry set must read back as its value does once
// prepared (blanks at its ends and one pair of enclosing double quotes dropped), a key deleted or a
// section erased must read as absent, and every other entry must read as before. A section or key that
// is no name (see IsNoName) is refused for every kind of edit.
std::u16string EditReadBackFault(const TIniEdit& edit, const std::vector<TIniEntry>& before,
                                 const std::vector<TIniEntry>& after, TLineCoding coding);

// The same judgement kept small, for files of any size: the prints of the entries the edit is to leave
// as they are (every entry of the lines before it but the one set or deleted, or the section erased),
// and whether the lines after it read as those prints and the entry set as its value. Where it answers
// false, EditReadBackFault says why (or finds, the prints having misled, that nothing is wrong).
std::vector<TEntryPrint> KeptPrints(const TIniEdit& edit, const platform::TStrings& before,
                                    TLineCoding coding);
bool ReadsAsAsked(const TIniEdit& edit, std::vector<TEntryPrint> kept, const platform::TStrings& after,
                  TLineCoding coding);

// Makes the edit on the lines and judges it: the rule that refuses it, empty where it reads back as
// asked and may be saved. The lines are then as the edit left them either way. A key for a section
// opened only by a comment line with no entry line above it is refused by its rule.
std::u16string MakeIniEdit(TAccessIniFile& ini, const TIniEdit& edit);

} // namespace settings
