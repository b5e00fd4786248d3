// .ico files read into images, and the icon group resource that lists them.
#pragma once

#include "ByteReader.h"

#include <set>
#include <string>

namespace splashbrand {

// One image of an .ico file: its directory entry's fields and its bytes (a DIB or a PNG file).
struct IconImage {
  std::uint8_t width = 0;
  std::uint8_t height = 0;
  std::uint8_t colorCount = 0;
  std::uint16_t planes = 0;
  std::uint16_t bitCount = 0;
  Bytes bytes;
};

// The images of an .ico file, or a fault that says why the file is none.
struct IconFileRead {
  std::vector<IconImage> images;
  std::wstring fault;
};

IconFileRead ReadIconFile(ByteView file);

// The icon group resource that lists the images, stored as the icon resources ids[0], ids[1], ...
// (one id for each image).
Bytes GroupIconResource(const std::vector<IconImage>& images, std::span<const std::uint16_t> ids);

// One entry of an icon group resource: an image's directory fields, its size and its icon id.
struct GroupIconEntry {
  std::uint8_t width = 0;
  std::uint8_t height = 0;
  std::uint8_t colorCount = 0;
  std::uint16_t planes = 0;
  std::uint16_t bitCount = 0;
  std::uint32_t size = 0;
  std::uint16_t id = 0;
};

// The entries an icon group resource holds, as far as its bytes go.
std::vector<GroupIconEntry> ReadGroupIconResource(ByteView group);

// The lowest `count` icon ids (1 to 65535) not taken; fewer when not so many are free.
std::vector<std::uint16_t> FreeIconIds(const std::set<std::uint16_t>& taken, std::size_t count);

} // namespace splashbrand
