// The error box's text rule: a full stop after a message that lacks one.
#include "platform/ErrorText.h"

namespace platform {

std::u16string ErrorBoxText(std::u16string_view message, std::u16string_view fullStop) {
  std::u16string text(message);
  const bool ended = text.empty() || text.back() <= u'.' || text.back() == u'\uFF01' ||
                     text.back() == u'\uFF1F' || (!fullStop.empty() && text.ends_with(fullStop));
  if (!ended) {
    text.append(fullStop);
  }
  return text;
}

} // namespace platform
