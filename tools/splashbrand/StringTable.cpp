// String table resources: the launcher's strings and the blocks that hold them.
#include "StringTable.h"

#include <limits>

namespace splashbrand {

std::optional<StringBlock> ReadStringBlock(ByteView bytes) {
  StringBlock block;
  std::size_t offset = 0;
  for (std::u16string& text : block) {
    if (offset + 2 > bytes.size()) {
      return std::nullopt;
    }
    const std::size_t length = Read16(bytes, offset);
    offset += 2;
    if (offset + 2 * length > bytes.size()) {
      return std::nullopt;
    }
    for (std::size_t unit = 0; unit < length; ++unit, offset += 2) {
      text.push_back(static_cast<char16_t>(Read16(bytes, offset)));
    }
  }
  return block;
}

std::optional<Bytes> WriteStringBlock(const StringBlock& block) {
  Bytes bytes;
  for (const std::u16string& text : block) {
    if (text.size() > std::numeric_limits<std::uint16_t>::max()) {
      return std::nullopt;
    }
    Append16(bytes, static_cast<std::uint16_t>(text.size()));
    for (const char16_t unit : text) {
      Append16(bytes, unit);
    }
  }
  return bytes;
}

} // namespace splashbrand
