// zlib's CRC-32 for a program that links zlib statically. Its inflate names crc32 only for gzip
// streams, which the decoder never opens, yet that brings zlib's crc32 object with 5 KB of tables
// into the program; defined here, over one table of 256 entries, the linker takes this one instead
// (zlib's object is left out once the name has a definition). The same function checks the PNG
// chunks. A program that links zlib's object for other reasons takes that one and leaves this out.
#include <zlib.h>

#include <array>
#include <cstdint>

namespace {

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

} // namespace

extern "C" uLong ZEXPORT crc32(uLong crc, const Bytef* buf, uInt len) {
  if (buf == nullptr) {
    return 0;
  }
  std::uint32_t c = static_cast<std::uint32_t>(crc) ^ 0xFFFFFFFFu;
  for (uInt i = 0; i < len; ++i) {
    c = kCrcTable[(c ^ buf[i]) & 0xFFu] ^ (c >> 8);
  }
  return c ^ 0xFFFFFFFFu;
}
