#include "settings/LineBreaks.h"

#include <algorithm>

namespace settings {

std::vector<TLineBreak> LineBreaksOf(std::string_view text, TLineBreak first) {
  std::vector<TLineBreak> breaks;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    if (end == text.size()) {
      breaks.push_back(first);
      break;
    }
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    breaks.push_back(crLf ? lbCrLf : text[end] == '\r' ? lbCr : lbLf);
    start = end + (crLf ? 2 : 1);
  }
  return breaks;
}

} // namespace settings
