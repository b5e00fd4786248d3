// The check of a PNG file's signature and of its critical chunks' CRCs.
#include "picture/PngChunks.h"

#include <zlib.h>

#include <cstdint>

namespace picture {

namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
constexpr std::size_t kLengthSize = 4;
constexpr std::size_t kTypeSize = 4;
constexpr std::size_t kCrcSize = 4;

std::uint32_t Crc32(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::uint32_t BigEndianAt(std::string_view bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
  }
  return value;
}

// The fifth bit of a chunk type's first letter is clear (upper case) for a critical chunk.
bool IsCritical(std::string_view type) {
  return (static_cast<std::uint8_t>(type[0]) & 0x20u) == 0;
}

} // namespace

bool PngCriticalChunksIntact(std::string_view bytes) {
  if (!bytes.starts_with(kSignature)) {
    return false;
  }
  std::size_t offset = kSignature.size();
  while (bytes.size() - offset >= kLengthSize + kTypeSize + kCrcSize) {
    const std::uint32_t length = BigEndianAt(bytes, offset);
    if (length > bytes.size() - offset - kLengthSize - kTypeSize - kCrcSize) {
      return true;
    }
    const std::string_view typeAndData = bytes.substr(offset + kLengthSize, kTypeSize + length);
    if (IsCritical(typeAndData) &&
        Crc32(typeAndData) != BigEndianAt(bytes, offset + kLengthSize + kTypeSize + length)) {
      return false;
    }
    if (typeAndData.starts_with("IEND")) {
      return true;
    }
    offset += kLengthSize + kTypeSize + length + kCrcSize;
  }
  return true;
}

} // namespace picture
