// Pieces of the launcher's error texts: quoting and listing.
#pragma once

#include <string>
#include <string_view>

namespace launcher::start {

// Pieces of the launcher's error texts.

inline std::u16string Quoted(std::u16string_view text) {
  return u"\"" + std::u16string(text) + u"\"";
}

} // namespace launcher::start
