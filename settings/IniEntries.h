#pragma once

#include "platform/StringList.h"
#include "settings/LineText.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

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

// An entry kept small: a hash of its names as the comparison takes them (the keys of LineNameKey) and
// one of its value. Two files whose sorted prints agree read alike, but for a chance of about 2^-64
// for each entry.
struct TEntryPrint {
  std::uint64_t Name;
  std::uint64_t Value;
  bool operator==(const TEntryPrint&) const = default;
};
std::uint64_t SectionHash(TLineCoding coding, std::string_view section);
std::uint64_t EntryNameHash(std::uint64_t sectionHash, TLineCoding coding, std::string_view key);
std::uint64_t ValueHash(std::string_view value);

// The prints of the entries ReadableEntries gives, ordered by Name, without those for which leaveOut
// (given the section's hash and the print's Name) answers true.
using TLeaveOut = std::function<bool(std::uint64_t section, std::uint64_t name)>;
std::vector<TEntryPrint> ReadablePrints(const platform::TStrings& lines, TLineCoding coding,
                                        const TLeaveOut& leaveOut = {});

// Where the key is not read in the section, yet stands on it or on a later key line before the
// next header proper: the line that ended the section by a bracket pair in an entry ("Label=[2]").
// The key's own line can be that line.
std::optional<std::string> LineCuttingSectionShort(const platform::TStrings& lines, TLineCoding coding,
                                                   std::string_view section, std::string_view key);

} // namespace settings
