#include "settings/EditReadBack.h"

#include "platform/Errors.h"
#include "settings/LineGrammar.h"
#include "strings/StringUnit.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace settings {

namespace {

struct TNames {
  std::string Section;
  std::string Key;
};

std::u16string Quoted(std::u16string_view text) {
  return u"\"" + std::u16string(text) + u"\"";
}

// The entries of a file as the reads find them, looked up by their names' keys.
class Reading {
public:
  Reading(std::vector<TIniEntry> entries, TLineCoding coding)
      : FEntries(std::move(entries)), FCoding(coding) {
    Index();
  }

  std::string SectionKey(std::string_view section) const { return LineNameKey(FCoding, section); }
  bool InSection(const TIniEntry& entry, const std::string& sectionKey) const {
    return SectionKey(entry.Section) == sectionKey;
  }
  std::optional<std::string> Value(const TNames& names) const {
    const auto found = FValues.find(KeyOf(names.Section, names.Key));
    return found == FValues.end() ? std::nullopt : std::optional(found->second);
  }
  const std::vector<TIniEntry>& Entries() const { return FEntries; }
  // Changes the entries, then indexes them again.
  template <typename Change> void Edit(Change change) {
    change(FEntries);
    Index();
  }

private:
  // The two names' keys, each preceded by its length, so that no two pairs of keys give one string.
  std::string KeyOf(std::string_view section, std::string_view key) const {
    const std::string sectionKey = LineNameKey(FCoding, section);
    return std::to_string(sectionKey.size()) + ":" + sectionKey + LineNameKey(FCoding, key);
  }
  void Index() {
    FValues.clear();
    for (const TIniEntry& entry : FEntries) {
      FValues.try_emplace(KeyOf(entry.Section, entry.Key), entry.Value);
    }
  }

  std::vector<TIniEntry> FEntries;
  TLineCoding FCoding;
  std::unordered_map<std::string, std::string> FValues;
};

std::string TrimmedArgument(const std::string& argument, TLineCoding coding) {
  return LineFromWide(coding, strings::TrimChars(LineToWide(coding, argument), u" "));
}

bool BlankAtEnds(const std::string& name, TLineCoding coding) {
  const std::u16string wide = LineToWide(coding, name);
  return strings::TrimBlanks(wide) != wide;
}

// The rule that keeps the entry set from reading back as its value.
std::u16string SetRule(const TIniEdit& edit, TLineCoding coding) {
  const std::string section = TrimmedArgument(edit.Section, coding);
  const std::string key = TrimmedArgument(edit.Key, coding);
  const std::string line = key + "=" + edit.Value;
  const auto wide = [coding](std::string_view text) { return LineToWide(coding, text); };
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

// The rule that makes a section or key argument no name, for every kind of edit.
std::u16string NameRule(const TIniEdit& edit, TLineCoding coding) {
  constexpr std::u16string_view kIgnored =
      u" or made only of characters that names are compared without (a soft hyphen, a zero-width "
      u"character)";
  if (IsNoName(coding, TrimmedArgument(edit.Section, coding))) {
    return u"the section name is empty" + std::u16string(kIgnored) +
           u", and a section without a name is never read";
  }
  if (edit.Kind != ekErase && IsNoName(coding, TrimmedArgument(edit.Key, coding))) {
    return u"the key is empty" + std::u16string(kIgnored) + u", and an entry without a key is never read";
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
  if (const std::u16string rule = NameRule(edit, coding); !rule.empty()) {
    return edit.Kind == ekSet ? u"the entry would not read back as set: " + rule : rule;
  }
  const TNames target{TrimmedArgument(edit.Section, coding), TrimmedArgument(edit.Key, coding)};
  Reading expected(before, coding);
  const Reading read(after, coding);
  const std::string targetSection = expected.SectionKey(target.Section);
  const std::string targetKey = LineNameKey(coding, target.Key);
  expected.Edit([&](std::vector<TIniEntry>& entries) {
    std::erase_if(entries, [&](const TIniEntry& entry) {
      return expected.InSection(entry, targetSection) &&
             (edit.Kind == ekErase || LineNameKey(coding, entry.Key) == targetKey);
    });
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
    expected.Edit([&](std::vector<TIniEntry>& entries) {
      entries.push_back({target.Section, target.Key, value});
    });
  }
  const std::u16string change = FirstChange(expected, read, coding);
  if (change.empty()) {
    return {};
  }
  if (edit.Kind == ekErase && std::ranges::any_of(after, [&](const TIniEntry& entry) {
        return read.InSection(entry, targetSection);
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

namespace {

struct TTarget {
  std::uint64_t Section;
  std::uint64_t Name;
};

TTarget TargetOf(const TIniEdit& edit, TLineCoding coding) {
  const std::uint64_t section = SectionHash(coding, TrimmedArgument(edit.Section, coding));
  return {section, EntryNameHash(section, coding, TrimmedArgument(edit.Key, coding))};
}

} // namespace

std::vector<TEntryPrint> KeptPrints(const TIniEdit& edit, const platform::TStrings& before,
                                    TLineCoding coding) {
  const TTarget target = TargetOf(edit, coding);
  return ReadablePrints(before, coding, [&](std::uint64_t section, std::uint64_t name) {
    return edit.Kind == ekErase ? section == target.Section : name == target.Name;
  });
}

bool ReadsAsAsked(const TIniEdit& edit, std::vector<TEntryPrint> kept, const platform::TStrings& after,
                  TLineCoding coding) {
  if (!NameRule(edit, coding).empty()) {
    return false;
  }
  if (edit.Kind == ekSet) {
    const TEntryPrint set{TargetOf(edit, coding).Name, ValueHash(PreparedValueText(edit.Value, coding))};
    const auto at = std::ranges::lower_bound(kept, set.Name, {}, &TEntryPrint::Name);
    kept.insert(at, set);
  }
  return ReadablePrints(after, coding) == kept;
}

std::u16string MakeIniEdit(TAccessIniFile& ini, const TIniEdit& edit) {
  const TLineCoding coding = ini.Coding();
  const auto wide = [coding](const std::string& text) { return LineToWide(coding, text); };
  std::vector<TEntryPrint> kept = KeptPrints(edit, ini.Lines(), coding);
  try {
    switch (edit.Kind) {
    case ekSet:
      ini.WriteString(wide(edit.Section), wide(edit.Key), wide(edit.Value));
      break;
    case ekDelete:
      ini.DeleteKey(wide(edit.Section), wide(edit.Key));
      break;
    case ekErase:
      ini.EraseSection(wide(edit.Section));
      break;
    }
  } catch (const platform::EListError&) {
    // The one index error of an edit: a new key for a section whose header is a comment line, with
    // no entry line above it to follow.
    return u"the section [" + wide(edit.Section) +
           u"] is opened only by a comment line, and a new key has no entry line above it to follow";
  }
  if (ReadsAsAsked(edit, std::move(kept), ini.Lines(), coding)) {
    return {};
  }
  // Why, from every entry: of the file as it was read (an edit holds it, so no other edit has changed
  // it) and as the edit leaves it.
  const TAccessIniFile original(ini.FileName());
  return EditReadBackFault(edit, ReadableEntries(original.Lines(), coding),
                           ReadableEntries(ini.Lines(), coding), coding);
}

} // namespace settings
