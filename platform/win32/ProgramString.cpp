// A string resource of the running program, through LoadStringW.
#include "platform/win32/ProgramString.h"

#include <windows.h>

namespace platform {

std::optional<std::u16string> ProgramString(unsigned id) {
  // A length of 0 asks for the resource's own read-only text, which is not terminated.
  const wchar_t* text = nullptr;
  const int length = ::LoadStringW(::GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&text), 0);
  if (length <= 0 || text == nullptr) {
    return std::nullopt;
  }
  return std::u16string(text, text + length);
}

} // namespace platform
