#include "picture/PngChunks.h"

#include <array>
#include <cstdint>

namespace png {

namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
constexpr std::size_t kLengthSize = 4;
constexpr std::size_t kTypeSize = 4;
constexpr std::size_t kCrcSize = 4;

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < table.size(); ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) {
      c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    table[n] = c;
  }
  return table;
}();

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc = kCrcTable[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFFu] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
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

} // namespace png
