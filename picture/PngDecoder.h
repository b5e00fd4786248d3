// The PNG decoder: a file's bytes into 32-bit BGRA pixels, laid over a colour or premultiplied.
#pragma once

#include "platform/Errors.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace picture {

// The largest picture accepted: no side beyond 16384 pixels and at most 32 Mi pixels (an 8K display
// is 31.6 Mi), so that a file declaring absurd dimensions fails at once instead of exhausting memory.
inline constexpr std::uint32_t kMaxPictureSide = 16384;
inline constexpr std::uint64_t kMaxPicturePixels = 32ull * 1024 * 1024;

struct TRgb {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
};

// A PNG that cannot be shown. TooLarge tells a well-formed header declaring a size beyond the limits
// from content that is no valid PNG.
class EPngError : public platform::EPictureError {
public:
  EPngError(bool tooLarge, std::uint32_t width, std::uint32_t height)
      : platform::EPictureError(tooLarge ? "PNG too large" : "not a valid PNG"), FTooLarge(tooLarge),
        FWidth(width), FHeight(height) {}
  bool TooLarge() const { return FTooLarge; }
  std::uint32_t Width() const { return FWidth; }
  std::uint32_t Height() const { return FHeight; }

private:
  bool FTooLarge;
  std::uint32_t FWidth;
  std::uint32_t FHeight;
};

// Gives the memory for a picture of the size: width * height pixels of 4 bytes, rows from the top.
using TPixelAllocator = std::function<std::uint8_t*(std::uint32_t width, std::uint32_t height)>;

// Decodes a PNG file's bytes into the memory the allocator gives, once the header has passed the
// size limits: each pixel blue, green, red and 255, transparent and translucent pixels blended over
// the background. Refuses what the system's own decoder refuses (and a critical chunk with a wrong
// CRC, which that one lets pass) and shows what it shows: damage after the last row's data, a
// missing IEND, palette indices past the palette's end (shown as transparent), an invalid tRNS
// that is then ignored.
// Throws EPngError; any allocation failure of the allocator propagates.
void DecodePng(std::string_view bytes, TRgb background, const TPixelAllocator& allocate);

// The same decoding, refusing and showing the same, written as the system's premultiplied format
// holds pixels: blue, green and red each multiplied by the alpha (rounded), then the alpha.
void DecodePngPremultiplied(std::string_view bytes, const TPixelAllocator& allocate);

// Lays premultiplied pixels (blue, green, red, alpha) over the opaque background, in place: each
// becomes the pixel DecodePng gives for it. Opaque pixels stay as they are.
void LayOverBackground(std::span<std::uint8_t> pixels, TRgb background);

} // namespace picture
