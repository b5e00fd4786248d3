// String table resources: the launcher's strings and the blocks that hold them.
#pragma once

#include "ByteReader.h"

#include <array>
#include <optional>
#include <string>

namespace splashbrand {

// The launcher's built-in caption: its string resource 1 (launcher/start/BuiltInCaption.h).
inline constexpr std::uint16_t kCaptionStringId = 1;
// The product's name, the title of the launcher's error boxes: its string resource 2 (gui/Application.h).
inline constexpr std::uint16_t kTitleStringId = 2;

// One block of a string table resource: the 16 strings of the ids (name - 1) * 16 up to 15 more, each
// stored as its count of UTF-16 units and those units; an empty string is a count of 0.
using StringBlock = std::array<std::u16string, 16>;

// The resource name of the block that holds the string id, and the string's place in it.
inline constexpr std::uint16_t StringBlockName(std::uint16_t id) {
  return static_cast<std::uint16_t>(id / 16 + 1);
}
inline constexpr std::size_t StringBlockIndex(std::uint16_t id) {
  return id % 16;
}

// The strings of a block; nothing when the bytes end inside one.
std::optional<StringBlock> ReadStringBlock(ByteView bytes);
// The block's bytes; nothing when a string is longer than the 65535 units its count holds.
std::optional<Bytes> WriteStringBlock(const StringBlock& block);

} // namespace splashbrand
