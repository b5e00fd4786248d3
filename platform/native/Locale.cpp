// Locale comparison on POSIX systems: exact, or with ASCII letters folded when case is ignored.
#include "platform/Locale.h"

#include <algorithm>
#include <type_traits>

namespace platform {

namespace {

template <typename Char> Char FoldAsciiLetter(Char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<Char>(c - 'a' + 'A') : c;
}

template <typename Char>
bool Equal(std::basic_string_view<Char> a, std::basic_string_view<Char> b, bool ignoreCase) {
  if (!ignoreCase) {
    return a == b;
  }
  return std::ranges::equal(a, b, [](Char x, Char y) { return FoldAsciiLetter(x) == FoldAsciiLetter(y); });
}

template <typename Char> std::string Key(std::basic_string_view<Char> text, bool ignoreCase) {
  std::string key;
  key.reserve(text.size() * sizeof(Char));
  for (const Char c : text) {
    const auto unit = static_cast<std::make_unsigned_t<Char>>(ignoreCase ? FoldAsciiLetter(c) : c);
    for (std::size_t byte = 0; byte < sizeof(Char); ++byte) {
      key.push_back(static_cast<char>(unit >> (8 * byte)));
    }
  }
  return key;
}

} // namespace

bool LocaleBytesEqual(std::string_view a, std::string_view b, bool ignoreCase) {
  return Equal(a, b, ignoreCase);
}

bool LocaleWideEqual(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
  return Equal(a, b, ignoreCase);
}

std::string LocaleBytesKey(std::string_view text, bool ignoreCase) {
  return Key(text, ignoreCase);
}

std::string LocaleWideKey(std::u16string_view text, bool ignoreCase) {
  return Key(text, ignoreCase);
}

} // namespace platform
