#pragma once

#include "ByteReader.h"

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
Bytes GroupIconResource(const std::vector<IconImage>& images, std::span<const std::uint16_t> ids);

} // namespace splashbrand
