// Little-endian fields of the file formats splashbrand reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace splashbrand {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// Little-endian fields of the file formats splashbrand reads; the caller has checked the bounds.
inline std::uint16_t Read16(ByteView bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

inline std::uint32_t Read32(ByteView bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(Read16(bytes, offset)) |
         static_cast<std::uint32_t>(Read16(bytes, offset + 2)) << 16;
}

inline void Write16(Bytes& bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void Write32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  Write16(bytes, offset, static_cast<std::uint16_t>(value));
  Write16(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

inline void Append16(Bytes& bytes, std::uint16_t value) {
  bytes.resize(bytes.size() + 2);
  Write16(bytes, bytes.size() - 2, value);
}

inline void Append32(Bytes& bytes, std::uint32_t value) {
  bytes.resize(bytes.size() + 4);
  Write32(bytes, bytes.size() - 4, value);
}

} // namespace splashbrand
