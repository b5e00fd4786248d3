// Locale comparison on POSIX systems: exact, or with ASCII letters folded when case is ignored.
#include "platform/Locale.h"

#include <algorithm>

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

} // namespace

bool LocaleBytesEqual(std::string_view a, std::string_view b, bool ignoreCase) { return Equal(a, b, ignoreCase); }

bool LocaleWideEqual(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
  return Equal(a, b, ignoreCase);
}

} // namespace platform
