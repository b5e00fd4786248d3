// The caption built into the program, read from its string resource.
#include "launcher/start/BuiltInCaption.h"

#include "launcher/start/SplashSettings.h"

#include <windows.h>

namespace launcher::start {

std::u16string BuiltInCaption() {
  // A length of 0 asks for the resource's own read-only text, which is not terminated.
  const wchar_t* text = nullptr;
  const int length =
      ::LoadStringW(::GetModuleHandleW(nullptr), kCaptionStringId, reinterpret_cast<wchar_t*>(&text), 0);
  if (length <= 0 || text == nullptr) {
    return kDefaultCaption;
  }
  return std::u16string(text, text + length);
}

} // namespace launcher::start
