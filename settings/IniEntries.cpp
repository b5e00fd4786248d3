#include "settings/IniEntries.h"

#include "settings/LineGrammar.h"

#include <algorithm>

namespace {

// The index of the line that opens the section, or -1.
int HeaderOf(const platform::TStrings& lines, TLineCoding coding, std::string_view section) {
  for (int n = 0; n < lines.Count(); ++n) {
    if (LineNamesEqual(coding, section, PreparedSectionName(lines.Get(n), coding))) {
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
  return LineNamesEqual(coding, key, PreparedKeyName(line, coding));
}

} // namespace

std::vector<TIniEntry> ReadableEntries(const platform::TStrings& lines, TLineCoding coding) {
  std::vector<TIniEntry> entries;
  std::vector<std::string> sections;
  for (int header = 0; header < lines.Count(); ++header) {
    const std::string section = PreparedSectionName(lines.Get(header), coding);
    if (section.empty() || std::ranges::any_of(sections, [&](const std::string& seen) {
          return LineNamesEqual(coding, seen, section);
        })) {
      continue;
    }
    sections.push_back(section);
    const std::size_t first = entries.size();
    const int end = EndOf(lines, coding, header);
    for (int n = header; n < end; ++n) {
      const std::string line = lines.Get(n);
      const std::string key = PreparedKeyName(line, coding);
      const bool seen =
          std::any_of(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end(),
                      [&](const TIniEntry& entry) { return LineNamesEqual(coding, entry.Key, key); });
      if (!key.empty() && !seen) {
        entries.push_back({section, key, PreparedValue(line, coding)});
      }
    }
  }
  return entries;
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
