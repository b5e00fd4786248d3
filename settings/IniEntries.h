#pragma once

#include "platform/StringList.h"
#include "settings/LineText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry as the reads find it: the names as the file's lines give them, blanks dropped, and the
// value ReadString returns for them.
struct TIniEntry {
  std::string Section;
  std::string Key;
  std::string Value;
};

// Every entry that a read can reach, in file order. A section opens at the first line that names it
// and ends at the next section line; of a key it holds more than once, the first line counts.
std::vector<TIniEntry> ReadableEntries(const platform::TStrings& lines, TLineCoding coding);

// Where the key is not read in the section, yet stands on it or on a later key line before the
// next header proper: the line that ended the section by a bracket pair in an entry ("Label=[2]").
// The key's own line can be that line.
std::optional<std::string> LineCuttingSectionShort(const platform::TStrings& lines, TLineCoding coding,
                                                   std::string_view section, std::string_view key);
