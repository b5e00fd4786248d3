// A message in the words the user reads, where no program tables exist: English.
#include "platform/ShownMessage.h"

namespace platform {

std::u16string ShownText(const TMessage& message) {
  return EnglishText(message);
}

} // namespace platform
