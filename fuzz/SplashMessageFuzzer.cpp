// Decodes arbitrary bytes as a program's message to its splash, with any kind and with or without a
// pointer, checking what must always hold of what is taken:
//   - only kinds 1 to 3 are taken; a null pointer is taken only with no bytes;
//   - a status comes from an even byte count, is at most 256 units, holds no control character and no
//     surrogate without its partner, and is the text sent where that held none and fitted;
//   - a progress comes from exactly four bytes and is 0 to 100 or -1;
//   - a ready comes with no bytes.
#include "launcher/splash/SplashMessage.h"
#include "settings/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using launcher::splash::DecodeSplashMessage;
using launcher::splash::kMostStatusBytes;
using launcher::splash::TSplashMessage;
using launcher::splash::TSplashMessageKind;

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  // The first byte picks the kind (mostly one the splash knows), the second whether a pointer is given.
  const std::uintptr_t kind = data[0] < 250 ? data[0] % 5 : static_cast<std::uintptr_t>(-1) - data[0];
  const bool pointer = (data[1] & 1) != 0;
  const std::uint8_t* bytes = data + 2;
  const std::size_t count = size - 2;
  const std::optional<TSplashMessage> message = DecodeSplashMessage(kind, pointer ? bytes : nullptr, count);
  if (!message) {
    return 0;
  }
  Check(kind >= 1 && kind <= 3);
  Check(pointer || count == 0);
  switch (message->Kind) {
  case TSplashMessageKind::Status: {
    Check(kind == 1 && count % 2 == 0);
    const std::u16string& text = message->Status;
    Check(text.size() <= kMostStatusBytes / 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
      Check(text[i] >= 0x20 && text[i] != 0x7F);
      if (settings::IsHighSurrogate(text[i])) {
        Check(i + 1 < text.size() && settings::IsLowSurrogate(text[i + 1]));
        ++i;
      } else {
        Check(!settings::IsLowSurrogate(text[i]));
      }
    }
    std::u16string sent(count / 2, u'\0');
    if (count > 0) {
      std::memcpy(sent.data(), bytes, count);
    }
    const bool plain = count <= kMostStatusBytes && sent.find_first_of(u"\x7F", 0) == std::u16string::npos &&
                       std::ranges::none_of(sent, [](char16_t c) {
                         return c < 0x20 || settings::IsHighSurrogate(c) || settings::IsLowSurrogate(c);
                       });
    Check(!plain || text == sent);
    break;
  }
  case TSplashMessageKind::Progress:
    Check(kind == 2 && count == 4);
    Check(message->Progress == -1 || (message->Progress >= 0 && message->Progress <= 100));
    break;
  case TSplashMessageKind::Ready:
    Check(kind == 3 && count == 0);
    break;
  }
  return 0;
}
