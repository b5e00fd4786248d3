// Environment variables expanded as the system expands them.
#include "platform/win32/Environment.h"

#include "platform/win32/WideText.h"

#include <windows.h>

namespace platform {

std::u16string ExpandEnvironmentVariables(std::u16string_view text) {
  const std::wstring source = SystemWide(text);
  std::wstring expanded(source.size() + 64, L'\0');
  for (;;) {
    const DWORD needed =
        ::ExpandEnvironmentStringsW(source.c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
    if (needed == 0) {
      return std::u16string(text);
    }
    if (needed <= expanded.size()) {
      // The count includes the closing null.
      expanded.resize(needed - 1);
      return Utf16(expanded);
    }
    expanded.resize(needed);
  }
}

} // namespace platform
