// The search for a byte that starts a character of the ANSI code page.
#include "platform/CharSearch.h"

#include "platform/CodePage.h"

namespace platform {

int FirstCharPos(char Character, std::string_view Text) {
  for (std::size_t i = 0; i < Text.size() && Text[i] != '\0'; ++i) {
    if (Text[i] == Character) {
      return static_cast<int>(i + 1);
    }
    // A lead byte and the byte after it are one character; a lead byte just before the end or a
    // NUL stands alone.
    if (IsSystemLeadByte(static_cast<unsigned char>(Text[i])) && i + 1 < Text.size() && Text[i + 1] != '\0') {
      ++i;
    }
  }
  return 0;
}

} // namespace platform
