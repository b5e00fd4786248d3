// A PNG's chunks: a wrong CRC refused in critical chunks only.
#include "picture/PngChunks.h"

#include "PictureFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace testfiles;

// Byte offsets in a PNG from EncodePng: the signature (8), then IHDR (length, type, 13 data bytes, CRC).
constexpr std::size_t kIhdrCrcLastByte = 8 + 4 + 4 + 13 + 3;
constexpr std::size_t kAfterIhdr = 8 + 4 + 4 + 13 + 4;

std::string SmallPng() {
  return EncodePng(Picture(2, 1, {{255, 0, 0, 255}, {0, 0, 255, 128}}));
}

std::string Flipped(std::string png, std::size_t offset) {
  png[offset] = static_cast<char>(png[offset] ^ 0x55);
  return png;
}

std::string WithChunkAfterHeader(const std::string& chunk) {
  return SmallPng().insert(kAfterIhdr, chunk);
}

TEST(PngCriticalChunksIntact, RefusesAWrongCrcOnlyInCriticalChunks) {
  const std::string png = SmallPng();
  const std::string wrongCrc(4, '\0');
  const std::string textWithWrongCrc =
      std::string("\0\0\0\x05", 4) + "tEXt" + std::string("a\0bcd", 5) + wrongCrc;
  const std::string unknownCriticalWithWrongCrc = std::string("\0\0\0\x01", 4) + "ZzZz" + "x" + wrongCrc;
  const struct {
    const char* name;
    std::string bytes;
    bool intact;
  } cases[] = {
      {"intact", png, true},
      {"wrong IHDR CRC", Flipped(png, kIhdrCrcLastByte), false},
      {"IHDR data changed", Flipped(png, 8 + 4 + 4 + 2), false},
      {"wrong IDAT CRC", Flipped(png, png.size() - 12 - 1), false},
      {"wrong IEND CRC", Flipped(png, png.size() - 1), false},
      {"ancillary chunk with a wrong CRC", WithChunkAfterHeader(textWithWrongCrc), true},
      {"critical unknown chunk with a wrong CRC", WithChunkAfterHeader(unknownCriticalWithWrongCrc), false},
      {"bytes after IEND", png + "trailing bytes", true},
      {"cut inside IDAT", png.substr(0, png.size() - 20), true},
      {"signature only", png.substr(0, 8), true},
      {"no signature", "GIF89a" + png.substr(6), false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(picture::PngCriticalChunksIntact(c.bytes), c.intact);
  }
}

} // namespace
