#include "ExeImage.h"

namespace splashbrand {

namespace {

constexpr std::size_t kPeOffsetField = 0x3C;
constexpr std::size_t kCoffHeaderSize = 24;
constexpr std::uint16_t kExecutableImage = 0x0002;
constexpr std::uint16_t kDll = 0x2000;

} // namespace

std::wstring ExecutableFault(ByteView file) {
  if (file.size() < kPeOffsetField + 4 || file[0] != 'M' || file[1] != 'Z') {
    return L"not a Windows executable";
  }
  const std::size_t peOffset = Read32(file, kPeOffsetField);
  if (peOffset > file.size() || file.size() - peOffset < kCoffHeaderSize ||
      Read32(file, peOffset) != 0x00004550) {
    return L"not a Windows executable (no PE header)";
  }
  const std::uint16_t characteristics = Read16(file, peOffset + 22);
  if (!(characteristics & kExecutableImage) || (characteristics & kDll)) {
    return L"not a Windows program (.exe)";
  }
  return {};
}

} // namespace splashbrand
