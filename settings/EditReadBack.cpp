#include "settings/EditReadBack.h"

#include "settings/LineGrammar.h"
#include "strings/StringUnit.h"

#include <algorithm>
#include <optional>

namespace {

struct TNames {
  std::string Section;
  std::string Key;
};

std::u16string Quoted(std::u16string_view text) {
  return u"\"" + std::u16string(text) + u"\"";
}

class Reading {
public:
  Reading(const std::vector<TIniEntry>& entries, TLineCoding coding) : FEntries(entries), FCoding(coding) {}

  bool InSection(const TIniEntry& entry, std::string_view section) const {
    return LineNamesEqual(FCoding, entry.Section, section);
  }
  bool Same(const TIniEntry& entry, const TNames& names) const {
    return InSection(entry, names.Section) && LineNamesEqual(FCoding, entry.Key, names.Key);
  }
  std::optional<std::string> Value(const TNames& names) const {
    const auto found =
        std::ranges::find_if(FEntries, [&](const TIniEntry& entry) { return Same(entry, names); });
    return found == FEntries.end() ? std::nullopt : std::optional(found->Value);
  }
  std::vector<TIniEntry>& Entries() { return FEntries; }
  const std::vector<TIniEntry>& Entries() const { return FEntries; }

private:
  std::vector<TIniEntry> FEntries;
  TLineCoding FCoding;
};

std::string TrimmedArgument(const std::string& argument, TLineCoding coding) {
  return LineFromWide(coding, TrimChars(LineToWide(coding, argument), u" "));
}

bool BlankAtEnds(const std::string& name, TLineCoding coding) {
  const std::u16string wide = LineToWide(coding, name);
  return TrimBlanks(wide) != wide;
}

// The rule that keeps the entry set from reading back as its value.
std::u16string SetRule(const TIniEdit& edit, TLineCoding coding) {
  const std::string section = TrimmedArgument(edit.Section, coding);
  const std::string key = TrimmedArgument(edit.Key, coding);
  const std::string line = key + "=" + edit.Value;
  const auto wide = [coding](std::string_view text) { return LineToWide(coding, text); };
  if (section.empty()) {
    return u"the section name is empty, and a section without a name is never read";
  }
  if (key.empty()) {
    return u"the key is empty, and an entry without a key is never read";
  }
  if (BlankAtEnds(section, coding)) {
    return u"the section name begins or ends with a tab or another control character, which a read drops "
           u"from the names in the file";
  }
  if (BlankAtEnds(key, coding)) {
    return u"the key begins or ends with a tab or another control character, which a read drops from the "
           u"names in the file";
  }
  if (LineCharPos(coding, ']', section) > 0) {
    return u"a section name cannot hold \"]\": the header " + Quoted(wide("[" + section + "]")) +
           u" names the section " + Quoted(wide(PreparedSectionName("[" + section + "]", coding)));
  }
  if (LineCharPos(coding, '=', key) > 0) {
    return u"a key cannot hold \"=\": the line " + Quoted(wide(line)) + u" holds the key " +
           Quoted(wide(PreparedKeyName(line, coding)));
  }
  if (IsSectionLine(line, coding)) {
    return u"the line " + Quoted(wide(line)) +
           u" holds \"[\" before \"]\", so it reads as a section line, which ends the section [" +
           wide(section) + u"] before the entry";
  }
  return {};
}

std::u16string Describe(const TIniEntry& entry, TLineCoding coding) {
  return u"[" + LineToWide(coding, entry.Section) + u"] " + LineToWide(coding, entry.Key);
}

// The first entry that reads otherwise than expected, and how.
std::u16string FirstChange(const Reading& expected, const Reading& after, TLineCoding coding) {
  for (const TIniEntry& entry : expected.Entries()) {
    const std::optional<std::string> now = after.Value({entry.Section, entry.Key});
    if (!now) {
      return Describe(entry, coding) + u" would no longer be read";
    }
    if (*now != entry.Value) {
      return Describe(entry, coding) + u" would read " + Quoted(LineToWide(coding, *now)) + u", not " +
             Quoted(LineToWide(coding, entry.Value));
    }
  }
  for (const TIniEntry& entry : after.Entries()) {
    if (!expected.Value({entry.Section, entry.Key})) {
      return Describe(entry, coding) + u" would be read as " + Quoted(LineToWide(coding, entry.Value)) +
             u", where nothing was";
    }
  }
  return {};
}

} // namespace

std::u16string EditReadBackFault(const TIniEdit& edit, const std::vector<TIniEntry>& before,
                                 const std::vector<TIniEntry>& after, TLineCoding coding) {
  const TNames target{TrimmedArgument(edit.Section, coding), TrimmedArgument(edit.Key, coding)};
  Reading expected(before, coding);
  const Reading read(after, coding);
  auto& entries = expected.Entries();
  std::erase_if(entries, [&](const TIniEntry& entry) {
    return edit.Kind == ekErase ? expected.InSection(entry, target.Section) : expected.Same(entry, target);
  });
  if (edit.Kind == ekSet) {
    const std::string value = PreparedValueText(edit.Value, coding);
    if (read.Value(target) != value) {
      const std::u16string rule = SetRule(edit, coding);
      if (!rule.empty()) {
        return u"the entry would not read back as set: " + rule;
      }
      const std::optional<std::string> now = read.Value(target);
      return u"the entry would not read back as set: it would " +
             (now ? u"read " + Quoted(LineToWide(coding, *now)) : std::u16string(u"not be read"));
    }
    entries.push_back({target.Section, target.Key, value});
  }
  const std::u16string change = FirstChange(expected, read, coding);
  if (change.empty()) {
    return {};
  }
  if (edit.Kind == ekErase && std::ranges::any_of(after, [&](const TIniEntry& entry) {
        return read.InSection(entry, target.Section);
      })) {
    return u"only the first section of a name is read, and erasing it would bring the next one of that "
           u"name into reading: " +
           change;
  }
  if (edit.Kind == ekSet && LineCharPos(coding, '=', target.Section) > 0) {
    return u"a section name cannot hold \"=\": its header would read as a key line too: " + change;
  }
  return u"it would change how another entry reads: " + change;
}
