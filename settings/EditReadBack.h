#pragma once

#include "settings/IniEntries.h"
#include "settings/LineText.h"

#include <cstdint>
#include <string>
#include <vector>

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
