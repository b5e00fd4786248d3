#include "platform/ModuleFileName.h"

#include <windows.h>

#include <array>

namespace platform {

std::string ModuleFileName() {
  // One byte more than the longest name kept, so that a cut name still has room for its NUL.
  std::array<char, MAX_PATH + 2> buffer{};
  const DWORD length = ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  std::string name(buffer.data(), length);
  if (name.size() > MAX_PATH) {
    name.resize(MAX_PATH);
  }
  return name;
}

} // namespace platform
