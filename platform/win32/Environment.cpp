// Environment variables expanded as the system expands them, and the environment block read.
#include "platform/win32/Environment.h"

#include "platform/win32/WideText.h"

#include <windows.h>

#include <cwchar>
#include <memory>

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

std::u16string EnvironmentBlock() {
  const std::unique_ptr<wchar_t, decltype(&::FreeEnvironmentStringsW)> block(::GetEnvironmentStringsW(),
                                                                             &::FreeEnvironmentStringsW);
  if (!block) {
    return std::u16string(1, u'\0');
  }
  const wchar_t* end = block.get();
  while (*end != L'\0') {
    end += std::wcslen(end) + 1;
  }
  return Utf16(std::wstring_view(block.get(), static_cast<std::size_t>(end - block.get()) + 1));
}

} // namespace platform
