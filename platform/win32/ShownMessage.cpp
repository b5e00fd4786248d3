// A message in the words the user reads: the running program's string tables on Windows.
#include "platform/ShownMessage.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace platform {

namespace {

// The resource type of string tables (RT_STRING), named here in its wide form.
const wchar_t* const kStringTable = MAKEINTRESOURCEW(6);

// The user's interface languages, most preferred first, as the system lists them.
std::vector<std::u16string> UserInterfaceLanguages() {
  std::vector<std::u16string> languages;
  ULONG count = 0;
  ULONG size = 0;
  if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) {
    return languages;
  }
  std::u16string names(size, u'\0');
  if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, reinterpret_cast<wchar_t*>(names.data()),
                                     &size)) {
    return languages;
  }
  // A list of names, each ended by a NUL, the list by one more.
  std::size_t at = 0;
  while (at < names.size() && names[at] != u'\0') {
    const std::size_t end = names.find(u'\0', at);
    languages.push_back(names.substr(at, end - at));
    at = end + 1;
  }
  return languages;
}

// The string of the program's table in the language; nothing where the table lacks it. A block of a
// string table holds 16 strings, each its count of UTF-16 units and those units.
std::optional<std::u16string> TableString(std::uint16_t id, std::uint16_t language) {
  const HMODULE program = ::GetModuleHandleW(nullptr);
  const HRSRC found = ::FindResourceExW(program, kStringTable, MAKEINTRESOURCEW(id / 16 + 1), language);
  if (found == nullptr) {
    return std::nullopt;
  }
  const HGLOBAL loaded = ::LoadResource(program, found);
  const auto* units = static_cast<const char16_t*>(loaded != nullptr ? ::LockResource(loaded) : nullptr);
  if (units == nullptr) {
    return std::nullopt;
  }
  const std::size_t total = ::SizeofResource(program, found) / sizeof(char16_t);
  std::size_t at = 0;
  for (unsigned place = 0; place < id % 16u; ++place) {
    if (at >= total) {
      return std::nullopt;
    }
    at += 1 + units[at];
  }
  if (at >= total || units[at] == 0 || at + 1 + units[at] > total) {
    return std::nullopt;
  }
  return std::u16string(units + at + 1, units[at]);
}

} // namespace

std::u16string ShownText(const TMessage& message) {
  const auto id = static_cast<std::uint16_t>(kFirstMessageStringId + static_cast<std::uint16_t>(message.Id));
  const std::uint16_t language = TableLanguageFor(UserInterfaceLanguages()).LanguageId;
  std::optional<std::u16string> pattern = TableString(id, language);
  if (!pattern && language != kMessageLanguages[0].LanguageId) {
    pattern = TableString(id, kMessageLanguages[0].LanguageId);
  }
  return pattern ? FillMessage(*pattern, message.Inserts) : EnglishText(message);
}

} // namespace platform
