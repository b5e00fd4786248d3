#include "settings/IniEntries.h"

#include "settings/LineGrammar.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace settings {

namespace {

// The index of the line that opens the section, or -1.
int HeaderOf(const platform::TStrings& lines, TLineCoding coding, std::string_view section) {
  for (int n = 0; n < lines.Count(); ++n) {
    const std::string name = PreparedSectionName(lines.Get(n), coding);
    if (!name.empty() && LineNamesEqual(coding, section, name)) {
      return n;
    }
  }
  return -1;
}

// The index of the line that ends the section opened at header: the next section line, or Count.
int EndOf(const platform::TStrings& lines, TLineCoding coding, int header) {
  int end = header + 1;
  while (end < lines.Count() && !IsSectionLine(lines.Get(end), coding)) {
    ++end;
  }
  return end;
}

bool KeyStands(const std::string& line, TLineCoding coding, std::string_view key) {
  const std::string name = PreparedKeyName(line, coding);
  return !name.empty() && LineNamesEqual(coding, key, name);
}

} // namespace

namespace {

// FNV-1a, then a final mix so that every bit of the input moves every bit of the hash.
std::uint64_t Hash(std::string_view bytes, std::uint64_t seed) {
  std::uint64_t hash = seed;
  for (const char byte : bytes) {
    hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3ULL;
  }
  hash ^= hash >> 30;
  hash *= 0xBF58476D1CE4E5B9ULL;
  hash ^= hash >> 27;
  hash *= 0x94D049BB133111EBULL;
  return hash ^ (hash >> 31);
}

constexpr std::uint64_t kFnvBasis = 0xCBF29CE484222325ULL;

// The lines that open a section that reads can reach: the first of each name. Names are told apart by
// their hashes.
std::vector<bool> OpeningHeaders(const platform::TStrings& lines, TLineCoding coding) {
  std::vector<std::pair<std::uint64_t, int>> headers;
  for (int n = 0; n < lines.Count(); ++n) {
    const std::string key = LineNameKey(coding, PreparedSectionName(lines.Get(n), coding));
    if (!key.empty()) {
      headers.emplace_back(Hash(key, kFnvBasis), n);
    }
  }
  std::ranges::sort(headers);
  std::vector<bool> opening(static_cast<std::size_t>(lines.Count()), false);
  for (std::size_t i = 0; i < headers.size(); ++i) {
    if (i == 0 || headers[i].first != headers[i - 1].first) {
      opening[static_cast<std::size_t>(headers[i].second)] = true;
    }
  }
  return opening;
}

// Visits every line of the sections that reads can reach that names a key, in file order: each
// section from the first line that names it to the next section line. visit(section, key, line).
// Of a key named more than once in a section, the first line is the one read.
template <typename Visit>
void ForEachKeyLine(const platform::TStrings& lines, TLineCoding coding, Visit visit) {
  const std::vector<bool> opening = OpeningHeaders(lines, coding);
  for (int header = 0; header < lines.Count(); ++header) {
    if (!opening[static_cast<std::size_t>(header)]) {
      continue;
    }
    const std::string section = PreparedSectionName(lines.Get(header), coding);
    for (int n = header; n < lines.Count(); ++n) {
      const std::string line = lines.Get(n);
      if (n > header && IsSectionLine(line, coding)) {
        break;
      }
      const std::string key = PreparedKeyName(line, coding);
      if (!IsNoName(coding, key)) {
        visit(section, key, line);
      }
    }
  }
}

} // namespace

std::uint64_t SectionHash(TLineCoding coding, std::string_view section) {
  return Hash(LineNameKey(coding, section), kFnvBasis);
}

std::uint64_t EntryNameHash(std::uint64_t sectionHash, TLineCoding coding, std::string_view key) {
  return Hash(LineNameKey(coding, key), sectionHash);
}

std::uint64_t ValueHash(std::string_view value) {
  return Hash(value, kFnvBasis);
}

std::vector<TIniEntry> ReadableEntries(const platform::TStrings& lines, TLineCoding coding) {
  std::vector<TIniEntry> entries;
  std::optional<std::string> lastSection;
  std::unordered_set<std::string> keys;
  ForEachKeyLine(lines, coding,
                 [&](const std::string& section, const std::string& key, const std::string& line) {
                   if (section != lastSection) {
                     lastSection = section;
                     keys.clear();
                   }
                   if (keys.insert(LineNameKey(coding, key)).second) {
                     entries.push_back({section, key, PreparedValue(line, coding)});
                   }
                 });
  return entries;
}

std::vector<TEntryPrint> ReadablePrints(const platform::TStrings& lines, TLineCoding coding,
                                        const TLeaveOut& leaveOut) {
  std::vector<TEntryPrint> prints;
  std::optional<std::string> lastSection;
  std::uint64_t sectionHash = 0;
  ForEachKeyLine(lines, coding,
                 [&](const std::string& section, const std::string& key, const std::string& line) {
                   if (section != lastSection) {
                     lastSection = section;
                     sectionHash = SectionHash(coding, section);
                   }
                   const std::uint64_t name = EntryNameHash(sectionHash, coding, key);
                   if (!leaveOut || !leaveOut(sectionHash, name)) {
                     prints.push_back({name, ValueHash(PreparedValue(line, coding))});
                   }
                 });
  // In file order within each name, so that the first line of a key is the one kept.
  const auto byName = [](const TEntryPrint& a, const TEntryPrint& b) { return a.Name < b.Name; };
  std::stable_sort(prints.begin(), prints.end(), byName);
  prints.erase(std::unique(prints.begin(), prints.end(),
                           [](const TEntryPrint& a, const TEntryPrint& b) { return a.Name == b.Name; }),
               prints.end());
  return prints;
}

std::optional<std::string> LineCuttingSectionShort(const platform::TStrings& lines, TLineCoding coding,
                                                   std::string_view section, std::string_view key) {
  const int header = HeaderOf(lines, coding, section);
  if (header < 0) {
    return std::nullopt;
  }
  const int end = EndOf(lines, coding, header);
  for (int n = header; n < end; ++n) {
    if (KeyStands(lines.Get(n), coding, key)) {
      return std::nullopt;
    }
  }
  // Key lines that hold a bracket pair end sections too; the writer's next section is the next
  // section line that is no key line.
  for (int n = end; n < lines.Count(); ++n) {
    const std::string line = lines.Get(n);
    if (IsSectionLine(line, coding) && !IsKeyLine(line, coding)) {
      break;
    }
    if (KeyStands(line, coding, key)) {
      return lines.Get(end);
    }
  }
  return std::nullopt;
}

} // namespace settings
