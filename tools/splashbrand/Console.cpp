// splashbrand's output: Unicode to a console, UTF-8 elsewhere.
#include "Console.h"

#include <windows.h>

namespace splashbrand {

namespace {

void WriteTo(DWORD stream, const std::wstring& text) {
  HANDLE handle = ::GetStdHandle(stream);
  DWORD mode = 0;
  DWORD written = 0;
  if (::GetConsoleMode(handle, &mode)) {
    ::WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return;
  }
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length, nullptr,
                        nullptr);
  ::WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

} // namespace

void WriteOut(const std::wstring& text) {
  WriteTo(STD_OUTPUT_HANDLE, text);
}

void WriteError(const std::wstring& text) {
  WriteTo(STD_ERROR_HANDLE, text);
}

} // namespace splashbrand
