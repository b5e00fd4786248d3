#include "settings/IniEntries.h"

#include "settings/LineGrammar.h"

#include <unordered_set>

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

std::vector<TIniEntry> ReadableEntries(const platform::TStrings& lines, TLineCoding coding) {
  const int count = lines.Count();
  std::vector<std::string> text(static_cast<std::size_t>(count));
  std::vector<int> nextSection(static_cast<std::size_t>(count) + 1, count);
  for (int n = count - 1; n >= 0; --n) {
    text[static_cast<std::size_t>(n)] = lines.Get(n);
    const bool section = IsSectionLine(text[static_cast<std::size_t>(n)], coding);
    nextSection[static_cast<std::size_t>(n)] = section ? n : nextSection[static_cast<std::size_t>(n) + 1];
  }
  std::vector<TIniEntry> entries;
  std::unordered_set<std::string> sections;
  std::unordered_set<std::string> keys;
  for (int header = 0; header < count; ++header) {
    const std::string& headerLine = text[static_cast<std::size_t>(header)];
    // A name the comparison takes for the empty one (an empty key) is never read.
    const std::string section = PreparedSectionName(headerLine, coding);
    const std::string sectionKey = LineNameKey(coding, section);
    if (sectionKey.empty() || !sections.insert(sectionKey).second) {
      continue;
    }
    keys.clear();
    const int end = nextSection[static_cast<std::size_t>(header) + 1];
    for (int n = header; n < end; ++n) {
      const std::string& line = text[static_cast<std::size_t>(n)];
      const std::string key = PreparedKeyName(line, coding);
      const std::string keyKey = LineNameKey(coding, key);
      if (!keyKey.empty() && keys.insert(keyKey).second) {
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
