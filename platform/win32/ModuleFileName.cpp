// The running executable's path on Windows.
#include "platform/ModuleFileName.h"

#include <windows.h>

#include <algorithm>
#include <array>

namespace platform {

std::string ModuleFileName() {
  // Room for the longest name kept and its NUL; systems that cut a name without a NUL report one
  // character more, which is dropped.
  std::array<char, MAX_PATH + 1> buffer{};
  const DWORD length = ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  std::string name(buffer.data(), length);
  if (name.size() > MAX_PATH) {
    name.resize(MAX_PATH);
  }
  return name;
}

std::u16string ModuleFileNameW() {
  // Long paths exceed MAX_PATH; the system cuts the name to the buffer and says so.
  std::u16string name(MAX_PATH, u'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(name.size());
    const DWORD length = ::GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(name.data()), size);
    if (length < size || size >= 32768) {
      name.resize(std::min(length, size));
      return name;
    }
    name.resize(name.size() * 2);
  }
}

} // namespace platform
