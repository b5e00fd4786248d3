// The PNG decoder: blended and premultiplied pixels, interlaced rows, sizes refused before memory is
// asked for, and nothing inflated past the last row.
#include "picture/PngDecoder.h"

#include "InflateRecord.h"
#include "PictureFiles.h"
#include "PngCorpus.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using namespace testfiles;

constexpr picture::TRgb kBackground{200, 100, 50};

struct Decoded {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
  int allocations = 0;
};

enum class Output { blended, premultiplied };

Decoded Decode(const std::string& bytes, Output output = Output::blended) {
  Decoded decoded;
  const auto allocate = [&](std::uint32_t width, std::uint32_t height) {
    ++decoded.allocations;
    decoded.width = width;
    decoded.height = height;
    decoded.pixels.assign(std::size_t{width} * height * 4, 0);
    return decoded.pixels.data();
  };
  if (output == Output::premultiplied) {
    picture::DecodePngPremultiplied(bytes, allocate);
  } else {
    picture::DecodePng(bytes, kBackground, allocate);
  }
  return decoded;
}

// Decoded, or the refusal's text.
std::variant<Decoded, std::string> Outcome(const std::string& bytes, Output output) {
  try {
    return Decode(bytes, output);
  } catch (const picture::EPngError& error) {
    return std::string(error.what());
  }
}

TEST(DecodePng, GivesBlueGreenRedBlendedOverTheBackground) {
  const Decoded decoded =
      Decode(EncodePng(Picture(3, 1, {{255, 0, 0, 255}, {0, 0, 255, 0}, {10, 20, 30, 128}})));
  ASSERT_EQ(decoded.width, 3u);
  ASSERT_EQ(decoded.height, 1u);
  // Premultiplied with rounding, then the background's uncovered share with rounding.
  const auto blend = [](int value, int background) {
    return static_cast<std::uint8_t>((value * 128 + 127) / 255 + (background * 127 + 127) / 255);
  };
  const std::vector<std::uint8_t> expected = {
      0, 0, 255, 255, 50, 100, 200, 255, blend(30, 50), blend(20, 100), blend(10, 200), 255};
  EXPECT_EQ(decoded.pixels, expected);
}

TEST(DecodePngPremultiplied, GivesBlueGreenRedMultipliedByTheAlphaAndTheAlpha) {
  const Decoded decoded = Decode(
      EncodePng(Picture(
          5, 1,
          {{255, 0, 0, 255}, {0, 0, 255, 0}, {10, 20, 30, 128}, {255, 255, 255, 1}, {200, 100, 7, 254}})),
      Output::premultiplied);
  ASSERT_EQ(decoded.width, 5u);
  // Each channel times the alpha over 255, rounded to nearest: 30 * 128 / 255 = 15.06, 20 * 128 / 255 =
  // 10.04, 10 * 128 / 255 = 5.02, 255 * 1 / 255 = 1, 200 * 254 / 255 = 199.2, 100 * 254 / 255 = 99.6,
  // 7 * 254 / 255 = 6.97.
  const std::vector<std::uint8_t> expected = {0, 0,   255, 255, 0, 0, 0, 0,   15,  10,
                                              5, 128, 1,   1,   1, 1, 7, 100, 199, 254};
  EXPECT_EQ(decoded.pixels, expected);
}

// The launcher decodes the premultiplied pixels once and, unless they are to be shown translucent,
// lays them over the background afterwards: that gives exactly the pixels decoded blended, and the
// two outputs refuse the same files.
TEST(LayOverBackground, GivesFromThePremultipliedPixelsExactlyTheBlendedOnes) {
  std::vector<CorpusFile> files = WellFormedPngs();
  const std::vector<CorpusFile> damaged = DamagedPngs();
  files.insert(files.end(), damaged.begin(), damaged.end());
  Picture everyAlpha(256, 256, Rgba{});
  for (int value = 0; value < 256; ++value) {
    for (int alpha = 0; alpha < 256; ++alpha) {
      const auto channel = [](int v) { return static_cast<std::uint8_t>(v); };
      everyAlpha.At(value, alpha) = {channel(value), channel(255 - value), channel(value / 2),
                                     channel(alpha)};
    }
  }
  files.push_back({"every alpha over every value", EncodePng(everyAlpha)});
  int compared = 0;
  for (const CorpusFile& file : files) {
    SCOPED_TRACE(file.name);
    const auto blended = Outcome(file.bytes, Output::blended);
    auto premultiplied = Outcome(file.bytes, Output::premultiplied);
    ASSERT_EQ(blended.index(), premultiplied.index());
    if (const auto* refusal = std::get_if<std::string>(&blended)) {
      EXPECT_EQ(*refusal, std::get<std::string>(premultiplied));
      continue;
    }
    Decoded& laid = std::get<Decoded>(premultiplied);
    picture::LayOverBackground(laid.pixels, kBackground);
    EXPECT_EQ(laid.pixels, std::get<Decoded>(blended).pixels);
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

// The same samples give the same pixels whether the rows come interlaced or not, with every filter.
TEST(DecodePng, InterlacedAndPlainRowsGiveTheSamePicture) {
  for (const std::uint8_t type : std::initializer_list<std::uint8_t>{0, 2, 3, 4, 6}) {
    for (const std::uint8_t depth : std::initializer_list<std::uint8_t>{1, 2, 4, 8, 16}) {
      PngLayout layout;
      layout.width = 19;
      layout.height = 11;
      layout.colourType = type;
      layout.bitDepth = depth;
      layout.paletteEntries = type == 3 ? 1u << std::min<std::uint8_t>(depth, 6) : 0;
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
      {picture::kMaxPictureSide + 1, 1}, {1, picture::kMaxPictureSide + 1}, {8193, 4096}, {60000, 60000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    int allocations = 0;
    try {
      picture::DecodePng(PngDeclaringSize(c.width, c.height), kBackground, [&](std::uint32_t, std::uint32_t) {
        ++allocations;
        return nullptr;
      });
      ADD_FAILURE() << "decoded";
    } catch (const picture::EPngError& error) {
      EXPECT_TRUE(error.TooLarge());
      EXPECT_EQ(error.Width(), c.width);
      EXPECT_EQ(error.Height(), c.height);
    }
    EXPECT_EQ(allocations, 0);
  }
  EXPECT_EQ(Decode(PngDeclaringSize(picture::kMaxPictureSide, 1)).allocations, 1);
}

// Once the last row is in, what follows in the image data is let pass without being inflated: a
// picture whose data goes on to inflate 1 GiB after its one row costs no more than that row. Proven
// through a seam that records what the decoder asks of zlib's inflate.
TEST(DecodePng, InflatesNothingPastTheLastRow) {
  // The fixture's small sibling inflates to the row and its zeros, checksum and all.
  const std::string small = InflateBombStream(128, 2);
  std::string inflatedSmall((std::size_t{2} << 20) + 2, '\1');
  uLongf length = static_cast<uLongf>(inflatedSmall.size());
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflatedSmall.data()), &length,
                       reinterpret_cast<const Bytef*>(small.data()), static_cast<uLong>(small.size())),
            Z_OK);
  ASSERT_EQ(inflatedSmall, std::string({'\0', '\x80'}) + std::string(std::size_t{2} << 20, '\0'));

  const std::string bomb = InflateBombPng(128, 1024);
  EXPECT_LT(bomb.size(), 1200000u);
  const std::string stream = InflateBombStream(128, 16);
  // Cut before its last block and checksum, the stream goes on past the last image data chunk.
  PngLayout grey;
  grey.colourType = 0;
  const std::string neverEnding = AssemblePng(grey, stream.substr(0, stream.size() - 6));
  for (const auto& [name, file] : {std::pair{"1 GiB after the row", bomb}, {"no end", neverEnding}}) {
    SCOPED_TRACE(name);
    inflaterecord::Reset();
    const Decoded decoded = Decode(file);
    EXPECT_EQ(inflaterecord::BytesInflated(), 2u) << "the row's filter byte and its one pixel";
    EXPECT_EQ(decoded.pixels, (std::vector<std::uint8_t>{128, 128, 128, 255}));
  }
}

} // namespace
