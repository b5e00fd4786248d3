#include "settings/LineText.h"

#include "platform/CharSearch.h"
#include "platform/CodePage.h"
#include "platform/Locale.h"
#include "settings/Utf8.h"

namespace settings {

std::u16string LineToWide(TLineCoding coding, std::string_view text) {
  return coding == lcUtf8 ? Utf8ToUtf16(text) : platform::AnsiToWide(text);
}

std::string LineFromWide(TLineCoding coding, std::u16string_view text) {
  return coding == lcUtf8 ? Utf16ToUtf8(text) : platform::WideToAnsi(text);
}

int LineCharPos(TLineCoding coding, char character, std::string_view line) {
  if (coding == lcAnsi) {
    return platform::FirstCharPos(character, line);
  }
  const std::size_t at = line.substr(0, line.find('\0')).find(character);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool LineHoldsEquals(TLineCoding coding, std::string_view line) {
  return LineCharPos(coding, '=', line) > 0;
}

bool LineNamesEqual(TLineCoding coding, std::string_view a, std::string_view b) {
  if (coding == lcAnsi) {
    return platform::LocaleBytesEqual(a, b, true);
  }
  return platform::LocaleWideEqual(Utf8ToUtf16(a), Utf8ToUtf16(b), true);
}

std::string LineNameKey(TLineCoding coding, std::string_view name) {
  return coding == lcAnsi ? platform::LocaleBytesKey(name, true)
                          : platform::LocaleWideKey(Utf8ToUtf16(name), true);
}

bool IsNoName(TLineCoding coding, std::string_view name) {
  return name.empty() || LineNamesEqual(coding, name, "");
}

} // namespace settings
