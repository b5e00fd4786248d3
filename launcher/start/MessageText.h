// Pieces of the launcher's error texts: quoting and listing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace launcher::start {

// Pieces of the launcher's error texts.

inline std::u16string Quoted(std::u16string_view text) {
  return u"\"" + std::u16string(text) + u"\"";
}

// "a", "a" and "b", "a", "b" and "c", each quoted.
inline std::u16string Listed(const std::vector<std::u16string>& texts) {
  std::u16string list;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    list += (i == 0 ? u"" : i + 1 == texts.size() ? u" and " : u", ") + Quoted(texts[i]);
  }
  return list;
}

} // namespace launcher::start
