// The program's environment block.
#include "launcher/start/TargetEnvironment.h"

#include <algorithm>

namespace launcher::start {

namespace {

char16_t Upper(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

// An entry's name: up to its first "=" after the first character (the system's per-drive entries,
// "=C:=C:\...", begin with one).
std::u16string_view NameOf(std::u16string_view entry) {
  const std::size_t equals = entry.find(u'=', 1);
  return entry.substr(0, equals == std::u16string_view::npos ? entry.size() : equals);
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b, [](char16_t x, char16_t y) { return Upper(x) == Upper(y); });
}

bool NameBefore(std::u16string_view a, std::u16string_view b) {
  return std::ranges::lexicographical_compare(a, b,
                                              [](char16_t x, char16_t y) { return Upper(x) < Upper(y); });
}

} // namespace

std::u16string ProcessIdText(std::uint32_t processId) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + processId % 10));
    processId /= 10;
  } while (processId != 0);
  return digits;
}

std::u16string EnvironmentBlockWith(std::u16string_view block, std::u16string_view name,
                                    std::u16string_view value) {
  std::u16string result;
  result.reserve(block.size() + name.size() + value.size() + 3);
  bool placed = false;
  const auto place = [&] {
    result.append(name).append(1, u'=').append(value).append(1, u'\0');
    placed = true;
  };
  std::size_t from = 0;
  while (from < block.size() && block[from] != u'\0') {
    const std::size_t end = std::min(block.find(u'\0', from), block.size());
    const std::u16string_view entry = block.substr(from, end - from);
    from = end + 1;
    const std::u16string_view entryName = NameOf(entry);
    if (SameName(entryName, name)) {
      continue;
    }
    if (!placed && NameBefore(name, entryName)) {
      place();
    }
    result.append(entry).append(1, u'\0');
  }
  if (!placed) {
    place();
  }
  result.append(1, u'\0');
  return result;
}

} // namespace launcher::start
