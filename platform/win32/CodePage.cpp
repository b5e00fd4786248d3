// The ANSI code page on Windows, through MultiByteToWideChar and WideCharToMultiByte.
#include "platform/CodePage.h"

#include <windows.h>

namespace platform {

std::u16string AnsiToWide(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  const int units = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::u16string result(static_cast<std::size_t>(units), u'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, reinterpret_cast<wchar_t*>(result.data()), units);
  return result;
}

std::string WideToAnsi(std::u16string_view text) {
  if (text.empty()) {
    return {};
  }
  const auto* units = reinterpret_cast<const wchar_t*>(text.data());
  const int size = static_cast<int>(text.size());
  const int bytes = ::WideCharToMultiByte(CP_ACP, 0, units, size, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, units, size, result.data(), bytes, nullptr, nullptr);
  return result;
}

std::optional<std::string> WideToAnsiExact(std::u16string_view text) {
  if (text.empty()) {
    return std::string();
  }
  const auto* units = reinterpret_cast<const wchar_t*>(text.data());
  const int size = static_cast<int>(text.size());
  // UTF-8 as the ANSI code page writes every character and takes no default character.
  const bool utf8 = ::GetACP() == CP_UTF8;
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* const defaultFlag = utf8 ? nullptr : &usedDefault;
  const int bytes = ::WideCharToMultiByte(CP_ACP, flags, units, size, nullptr, 0, nullptr, defaultFlag);
  if (bytes == 0 || usedDefault) {
    return std::nullopt;
  }
  std::string result(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_ACP, flags, units, size, result.data(), bytes, nullptr, nullptr);
  return result;
}

bool IsSystemLeadByte(unsigned char byte) {
  return ::IsDBCSLeadByte(byte) != FALSE;
}

} // namespace platform
