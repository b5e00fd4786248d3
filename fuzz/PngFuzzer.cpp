// Decodes arbitrary bytes as the launcher's splash picture. Besides what the sanitizers catch, it
// checks that a picture that decodes asked for memory once, within the size limits, and that every
// one of its pixels was written; that a refused one is refused with the picture's error; and that the
// premultiplied output refuses the same bytes and, laid over the background, gives the same pixels.
#include "picture/PngDecoder.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

constexpr picture::TRgb kBackground{0x12, 0x34, 0x56};

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::uint8_t> pixels;
  int allocations = 0;
  try {
    picture::DecodePng(bytes, kBackground, [&](std::uint32_t width, std::uint32_t height) {
      ++allocations;
      Require(width >= 1 && height >= 1 && width <= picture::kMaxPictureSide &&
                  height <= picture::kMaxPictureSide &&
                  std::uint64_t{width} * height <= picture::kMaxPicturePixels,
              "memory is asked for a picture within the limits only");
      pixels.assign(std::size_t{width} * height * 4, 0);
      return pixels.data();
    });
  } catch (const picture::EPngError&) {
    Require(allocations <= 1, "memory is asked for once");
    return 0;
  }
  Require(allocations == 1, "a decoded picture asked for its memory once");
  for (std::size_t i = 3; i < pixels.size(); i += 4) {
    Require(pixels[i] == 255, "every pixel of a decoded picture is written");
  }
  std::vector<std::uint8_t> premultiplied;
  try {
    picture::DecodePngPremultiplied(bytes, [&](std::uint32_t width, std::uint32_t height) {
      premultiplied.assign(std::size_t{width} * height * 4, 0);
      return premultiplied.data();
    });
  } catch (const picture::EPngError&) {
    Require(false, "the premultiplied output refuses what the blended one shows");
  }
  picture::LayOverBackground(premultiplied, kBackground);
  Require(premultiplied == pixels, "the premultiplied pixels laid over the background are the blended ones");
  return 0;
}
