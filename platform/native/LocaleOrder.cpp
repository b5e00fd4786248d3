// Locale order of byte strings on POSIX systems: by byte, with ASCII letters folded when case is
// ignored.
#include "platform/LocaleOrder.h"

#include <algorithm>

namespace platform {

namespace {

unsigned char OrderKey(char c, bool ignoreCase) {
  const auto byte = static_cast<unsigned char>(c);
  return (ignoreCase && byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

} // namespace

int LocaleBytesCompare(std::string_view a, std::string_view b, bool ignoreCase) {
  const auto [endA, endB] = std::ranges::mismatch(
      a, b, [ignoreCase](char x, char y) { return OrderKey(x, ignoreCase) == OrderKey(y, ignoreCase); });
  if (endA != a.end() && endB != b.end()) {
    return OrderKey(*endA, ignoreCase) < OrderKey(*endB, ignoreCase) ? -1 : 1;
  }
  return static_cast<int>(endA != a.end()) - static_cast<int>(endB != b.end());
}

} // namespace platform
