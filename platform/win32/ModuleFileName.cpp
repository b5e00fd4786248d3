#include "platform/ModuleFileName.h"

#include <windows.h>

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

} // namespace platform
