/*
 * Decodes PNG files built in memory and checks the pixels, the refusals and the requests for pixel
 * memory. Decode hands DecodePng a callback that supplies the buffer and counts its calls, and the
 * tests compare what ends up in that buffer. Expected pixels are four bytes each in the order
 * blue, green, red, 255, already blended over kBackground. The size test calls DecodePng directly,
 * as it has to catch the error and read the refused size from it.
 */
#include "platform/PngDecoder.h"

#include "PictureFiles.h"
#include "PngCorpus.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace testfiles;

constexpr platform::TRgb kBackground{200, 100, 50};

struct Decoded {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
  int allocations = 0;
};

// The callback sizes the vector and returns its storage, so the decoder writes straight into
// decoded.pixels. If the callback never runs, the size stays 0 x 0 and allocations stays 0.
Decoded Decode(const std::string& bytes) {
  Decoded decoded;
  platform::DecodePng(bytes, kBackground, [&](std::uint32_t width, std::uint32_t height) {
    ++decoded.allocations;
    decoded.width = width;
    decoded.height = height;
    decoded.pixels.assign(std::size_t{width} * height * 4, 0);
    return decoded.pixels.data();
  });
  return decoded;
}

TEST(DecodePng, GivesBlueGreenRedBlendedOverTheBackground) {
  const Decoded decoded =
      Decode(EncodePng(Picture(3, 1, {{255, 0, 0, 255}, {0, 0, 255, 0}, {10, 20, 30, 128}})));
  ASSERT_EQ(decoded.width, 3u);
  ASSERT_EQ(decoded.height, 1u);
  // Premultiplied with rounding, then the background's uncovered share with rounding.
  const auto blend = [](int value, int background) {
    // For 30 over 50 at alpha 128: 3967 / 255 gives 15, 6477 / 255 gives 25, so the result is 40.
    // Each share is rounded by itself; rounding the sum once could differ by one.
    return static_cast<std::uint8_t>((value * 128 + 127) / 255 + (background * 127 + 127) / 255);
  };
  // The opaque red pixel hides the background, and the fully transparent blue one leaves just the
  // background, 50, 100, 200 in blue, green, red order.
  const std::vector<std::uint8_t> expected = {
      0, 0, 255, 255, 50, 100, 200, 255, blend(30, 50), blend(20, 100), blend(10, 200), 255};
  EXPECT_EQ(decoded.pixels, expected);
}

// The same samples give the same pixels whether the rows come interlaced or not, with every filter.
TEST(DecodePng, InterlacedAndPlainRowsGiveTheSamePicture) {
  for (const std::uint8_t type : std::initializer_list<std::uint8_t>{0, 2, 3, 4, 6}) {
    for (const std::uint8_t depth : std::initializer_list<std::uint8_t>{1, 2, 4, 8, 16}) {
      PngLayout layout;
      // At 1, 2 and 4 bits a sample, 19 samples take 19, 38 and 76 bits, so these rows end inside
      // a byte.
      layout.width = 19;
      layout.height = 11;
      layout.colourType = type;
      layout.bitDepth = depth;
      // Depths 1, 2, 4 and 8 get 2, 4, 16 and 64 palette entries; the shift is capped at 6.
      layout.paletteEntries = type == 3 ? 1u << std::min<std::uint8_t>(depth, 6) : 0;
      // PNG allows grey at each of these depths, a palette up to 8 bits, and the other colour
      // types at 8 and 16 only.
      const bool valid = type == 0 || (type == 3 ? depth <= 8 : depth >= 8);
      if (!valid) {
        continue;
      }
      SCOPED_TRACE(testing::Message() << "colour type " << int{type} << ", depth " << int{depth});
      const Decoded plain = Decode(WritePng(layout));
      layout.interlaced = true;
      const Decoded interlaced = Decode(WritePng(layout));
      EXPECT_EQ(interlaced.pixels, plain.pixels);
    }
  }
}

TEST(DecodePng, RefusesSizesBeyondTheLimitsBeforeAskingForMemory) {
  const struct {
    std::uint32_t width;
    std::uint32_t height;
  } cases[] = {
      {platform::kMaxPictureSide + 1, 1}, {1, platform::kMaxPictureSide + 1}, {8193, 4096}, {60000, 60000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    int allocations = 0;
    try {
      platform::DecodePng(PngDeclaringSize(c.width, c.height), kBackground,
                          [&](std::uint32_t, std::uint32_t) {
                            ++allocations;
                            return nullptr;
                          });
      ADD_FAILURE() << "decoded";
    } catch (const platform::EPngError& error) {
      EXPECT_TRUE(error.TooLarge());
      EXPECT_EQ(error.Width(), c.width);
      EXPECT_EQ(error.Height(), c.height);
    }
    EXPECT_EQ(allocations, 0);
  }
  // A side exactly at the limit is still accepted, and the memory is asked for once.
  EXPECT_EQ(Decode(PngDeclaringSize(platform::kMaxPictureSide, 1)).allocations, 1);
}

} // namespace
