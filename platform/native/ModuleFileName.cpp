// The running executable's path on POSIX systems.
#include "platform/ModuleFileName.h"

#include <array>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace platform {

std::string ModuleFileName() {
  constexpr std::size_t kMaxLength = 260;
  std::array<char, kMaxLength> buffer{};
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  return length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length)) : std::string();
}

std::u16string ModuleFileNameW() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).u16string();
}

} // namespace platform
