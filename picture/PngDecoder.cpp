// The PNG decoder over zlib: the chunks read, the image data inflated and unfiltered, the pixels
// converted to 32-bit BGRA.
#include "picture/PngDecoder.h"

#include "picture/PngChunks.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <span>
#include <vector>

// The picture is read as the system's own decoder reads it (the PNG reference library behind the
// system's codec): the same chunks are refused, the same damage is let pass, and the compressed
// image data is fed to inflate in the same pieces, so that a broken stream fails or passes at the
// same point.
namespace picture {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1A\n", 8};
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;
// The reference decoder refuses a side beyond a million pixels as a malformed header.
constexpr std::uint32_t kMaxHeaderSide = 1000000;
// It reads compressed data in pieces of at most this many bytes.
constexpr std::size_t kIdatPiece = 8192;

enum TColourType : std::uint8_t { ctGrey = 0, ctRgb = 2, ctPalette = 3, ctGreyAlpha = 4, ctRgbAlpha = 6 };

[[noreturn]] void Refuse() {
  throw EPngError(false, 0, 0);
}

std::uint32_t BigEndian(std::string_view bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
  }
  return value;
}

std::uint16_t BigEndian16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

bool IsChunkLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct TChunk {
  std::string_view Type;
  std::string_view Data;
};

// The chunks one after the other. A chunk is taken whole, CRC included, or the file is refused: the
// reference decoder fails on a short read wherever it needs the chunk.
class TChunkReader {
public:
  explicit TChunkReader(std::string_view bytes) : FBytes(bytes), FOffset(kSignature.size()) {}

  TChunk Next() {
    if (FBytes.size() - FOffset < 8) {
      Refuse();
    }
    const std::uint32_t length = BigEndian(FBytes, FOffset);
    const std::string_view type = FBytes.substr(FOffset + 4, 4);
    if (length > kMaxChunkLength || !std::ranges::all_of(type, IsChunkLetter) ||
        FBytes.size() - FOffset - 8 < std::size_t{length} + 4) {
      Refuse();
    }
    const TChunk chunk{type, FBytes.substr(FOffset + 8, length)};
    FOffset += 8 + std::size_t{length} + 4;
    return chunk;
  }

private:
  std::string_view FBytes;
  std::size_t FOffset;
};

struct THeader {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::uint8_t BitDepth = 0;
  std::uint8_t ColourType = 0;
  bool Interlaced = false;

  unsigned Channels() const {
    switch (ColourType) {
    case ctRgb:
      return 3;
    case ctGreyAlpha:
      return 2;
    case ctRgbAlpha:
      return 4;
    default:
      return 1;
    }
  }
  std::size_t RowBytes(std::uint32_t width) const {
    return (std::size_t{width} * Channels() * BitDepth + 7) / 8;
  }
  // Bytes a whole pixel spans, at least one: the distance the filters look back.
  std::size_t FilterStep() const { return std::max<std::size_t>(1, Channels() * BitDepth / 8); }
};

bool ValidDepth(std::uint8_t colourType, std::uint8_t depth) {
  switch (colourType) {
  case ctGrey:
    return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
  case ctPalette:
    return depth == 1 || depth == 2 || depth == 4 || depth == 8;
  case ctRgb:
  case ctGreyAlpha:
  case ctRgbAlpha:
    return depth == 8 || depth == 16;
  default:
    return false;
  }
}

THeader ParseHeader(std::string_view data) {
  if (data.size() != 13) {
    Refuse();
  }
  THeader header;
  header.Width = BigEndian(data, 0);
  header.Height = BigEndian(data, 4);
  header.BitDepth = static_cast<std::uint8_t>(data[8]);
  header.ColourType = static_cast<std::uint8_t>(data[9]);
  const auto compression = static_cast<std::uint8_t>(data[10]);
  const auto filter = static_cast<std::uint8_t>(data[11]);
  const auto interlace = static_cast<std::uint8_t>(data[12]);
  if (header.Width == 0 || header.Height == 0 || header.Width > kMaxHeaderSide ||
      header.Height > kMaxHeaderSide || !ValidDepth(header.ColourType, header.BitDepth) || compression != 0 ||
      filter != 0 || interlace > 1) {
    Refuse();
  }
  header.Interlaced = interlace == 1;
  return header;
}

struct TRgba {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  std::uint8_t A = 255;
};

// What the chunks before the image data say about the pixels.
struct TPictureInfo {
  THeader Header;
  bool HasPalette = false;
  // Entries past the palette's end are transparent: the system's converter leaves them (mostly) zero.
  std::array<TRgba, 256> Palette = [] {
    std::array<TRgba, 256> entries;
    entries.fill({0, 0, 0, 0});
    return entries;
  }();
  std::size_t PaletteEntries = 0;
  bool HasTransparency = false;
  // The transparent colour of a grey or true-colour picture, in the picture's own sample values.
  std::array<std::uint16_t, 3> TransparentColour{};
};

void ReadPalette(TPictureInfo& info, std::string_view data) {
  if (info.HasPalette) {
    Refuse();
  }
  info.HasPalette = true;
  const THeader& header = info.Header;
  if (header.ColourType != ctPalette) {
    // Ignored by grey pictures, only a suggestion for true-colour ones.
    return;
  }
  if (data.empty() || data.size() > 3 * 256 || data.size() % 3 != 0) {
    Refuse();
  }
  // A palette too long for the bit depth is cut silently.
  info.PaletteEntries = std::min<std::size_t>(data.size() / 3, std::size_t{1} << header.BitDepth);
  for (std::size_t i = 0; i < info.PaletteEntries; ++i) {
    info.Palette[i] = {static_cast<std::uint8_t>(data[3 * i]), static_cast<std::uint8_t>(data[3 * i + 1]),
                       static_cast<std::uint8_t>(data[3 * i + 2]), 255};
  }
}

// A tRNS chunk that does not fit the picture is ignored, as is a second one.
void ReadTransparency(TPictureInfo& info, std::string_view data) {
  if (info.HasTransparency) {
    return;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
  switch (info.Header.ColourType) {
  case ctGrey:
    if (data.size() == 2) {
      info.TransparentColour[0] = BigEndian16(bytes);
      info.HasTransparency = true;
    }
    break;
  case ctRgb:
    if (data.size() == 6) {
      info.TransparentColour = {BigEndian16(bytes), BigEndian16(bytes + 2), BigEndian16(bytes + 4)};
      info.HasTransparency = true;
    }
    break;
  case ctPalette:
    if (info.HasPalette && !data.empty() && data.size() <= info.PaletteEntries) {
      for (std::size_t i = 0; i < data.size(); ++i) {
        info.Palette[i].A = bytes[i];
      }
      info.HasTransparency = true;
    }
    break;
  default:
    break;
  }
}

// The compressed image data, from the consecutive IDAT chunks, read as the reference decoder does.
class TImageData {
public:
  TImageData(TChunkReader& chunks, std::string_view firstChunk) : FChunks(chunks), FChunkLeft(firstChunk) {
    if (inflateInit(&FStream) != Z_OK) {
      throw std::bad_alloc();
    }
  }
  ~TImageData() { inflateEnd(&FStream); }
  TImageData(const TImageData&) = delete;
  TImageData& operator=(const TImageData&) = delete;

  // Exactly the size's bytes; data that ends or breaks before them refuses the picture.
  void Read(std::uint8_t* out, std::size_t size) {
    if (FEnded) {
      Refuse();
    }
    FStream.next_out = out;
    while (size > 0) {
      LoadWhenEmpty();
      FStream.avail_out = static_cast<uInt>(size);
      const int result = inflate(&FStream, Z_NO_FLUSH);
      size = FStream.avail_out;
      if (result == Z_STREAM_END) {
        FEnded = true;
        break;
      }
      if (result != Z_OK) {
        Refuse();
      }
    }
    if (size > 0) {
      Refuse();
    }
  }

  // After the last row. The reference decoder inflates on to the stream's end, letting pass whatever
  // it finds; here nothing more is inflated, so that data after the last row costs nothing, however
  // much it would inflate to. Of that look on, what can refuse the picture stays: when the piece in
  // hand is used up, the next is taken, and there must be an image data chunk to take it from.
  void Finish() {
    if (!FEnded) {
      LoadWhenEmpty();
    }
  }

private:
  void LoadWhenEmpty() {
    if (FStream.avail_in != 0) {
      return;
    }
    while (FChunkLeft.empty()) {
      const TChunk chunk = FChunks.Next();
      if (chunk.Type != "IDAT") {
        Refuse();
      }
      FChunkLeft = chunk.Data;
    }
    const std::string_view piece = FChunkLeft.substr(0, kIdatPiece);
    FChunkLeft.remove_prefix(piece.size());
    FStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    FStream.avail_in = static_cast<uInt>(piece.size());
  }

  TChunkReader& FChunks;
  std::string_view FChunkLeft;
  z_stream FStream{};
  bool FEnded = false;
};

std::uint8_t Paeth(int a, int b, int c) {
  const int pa = std::abs(b - c);
  const int pb = std::abs(a - c);
  const int pc = std::abs(a + b - 2 * c);
  // Written as selections, not branches: the choice is unpredictable from byte to byte.
  const int bOrC = pb <= pc ? b : c;
  return static_cast<std::uint8_t>(pa <= std::min(pb, pc) ? a : bOrC);
}

// The first pixel's bytes have no left neighbour (taken as 0); the loops after them need no test.
void Unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* previous, std::size_t size,
              std::size_t step) {
  const std::size_t first = std::min(step, size);
  switch (filter) {
  case 0:
    break;
  case 1:
    for (std::size_t i = first; i < size; ++i) {
      row[i] = static_cast<std::uint8_t>(row[i] + row[i - step]);
    }
    break;
  case 2:
    for (std::size_t i = 0; i < size; ++i) {
      row[i] = static_cast<std::uint8_t>(row[i] + previous[i]);
    }
    break;
  case 3:
    for (std::size_t i = 0; i < first; ++i) {
      row[i] = static_cast<std::uint8_t>(row[i] + (previous[i] >> 1));
    }
    for (std::size_t i = first; i < size; ++i) {
      row[i] = static_cast<std::uint8_t>(row[i] + ((row[i - step] + previous[i]) >> 1));
    }
    break;
  case 4:
    for (std::size_t i = 0; i < first; ++i) {
      row[i] = static_cast<std::uint8_t>(row[i] + previous[i]);
    }
    for (std::size_t i = first; i < size; ++i) {
      row[i] = static_cast<std::uint8_t>(row[i] + Paeth(row[i - step], previous[i], previous[i - step]));
    }
    break;
  default:
    Refuse();
  }
}

// One unfiltered row's pixels as 8-bit RGBA: 16-bit samples keep their high byte, lower depths are
// scaled to the full range, the transparent colour and the palette's alpha give the alpha.
class TPixelReader {
public:
  explicit TPixelReader(const TPictureInfo& info) : FInfo(info), FHeader(info.Header) {}

  // Calls put(x, pixel) for each pixel of the row. 8-bit RGBA, the usual splash picture, is read
  // straight; the others through Pixel.
  template <typename Put> void ForEach(const std::uint8_t* row, std::uint32_t width, Put put) const {
    if (FHeader.ColourType == ctRgbAlpha && FHeader.BitDepth == 8) {
      for (std::uint32_t x = 0; x < width; ++x) {
        const std::uint8_t* pixel = row + std::size_t{x} * 4;
        put(x, TRgba{pixel[0], pixel[1], pixel[2], pixel[3]});
      }
      return;
    }
    for (std::uint32_t x = 0; x < width; ++x) {
      put(x, Pixel(row, x));
    }
  }

  TRgba Pixel(const std::uint8_t* row, std::uint32_t x) const {
    const unsigned depth = FHeader.BitDepth;
    switch (FHeader.ColourType) {
    case ctPalette:
      return FInfo.Palette[Sample(row, x, depth)];
    case ctGrey: {
      const unsigned sample = Sample(row, x, depth);
      const auto grey =
          static_cast<std::uint8_t>(depth == 16 ? sample >> 8 : sample * 255 / ((1u << depth) - 1));
      return {grey, grey, grey, Opacity(sample == FInfo.TransparentColour[0])};
    }
    case ctRgb: {
      const unsigned r = Sample(row, 3 * x, depth);
      const unsigned g = Sample(row, 3 * x + 1, depth);
      const unsigned b = Sample(row, 3 * x + 2, depth);
      const bool keyed = r == FInfo.TransparentColour[0] && g == FInfo.TransparentColour[1] &&
                         b == FInfo.TransparentColour[2];
      return {Byte(r), Byte(g), Byte(b), Opacity(keyed)};
    }
    case ctGreyAlpha: {
      const std::uint8_t grey = Byte(Sample(row, 2 * x, depth));
      return {grey, grey, grey, Byte(Sample(row, 2 * x + 1, depth))};
    }
    default:
      return {Byte(Sample(row, 4 * x, depth)), Byte(Sample(row, 4 * x + 1, depth)),
              Byte(Sample(row, 4 * x + 2, depth)), Byte(Sample(row, 4 * x + 3, depth))};
    }
  }

private:
  // The index-th sample of the row; samples below 8 bits are packed from the byte's high bit down.
  static unsigned Sample(const std::uint8_t* row, std::size_t index, unsigned depth) {
    switch (depth) {
    case 16:
      return BigEndian16(row + 2 * index);
    case 8:
      return row[index];
    default: {
      const std::size_t bit = index * depth;
      return (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
    }
    }
  }

  std::uint8_t Byte(unsigned sample) const {
    return static_cast<std::uint8_t>(FHeader.BitDepth == 16 ? sample >> 8 : sample);
  }

  std::uint8_t Opacity(bool matchesTransparentColour) const {
    return FInfo.HasTransparency && matchesTransparentColour ? 0 : 255;
  }

  const TPictureInfo& FInfo;
  const THeader& FHeader;
};

// Premultiplied as the system's converter rounds.
std::uint8_t Premultiplied(unsigned value, unsigned alpha) {
  return static_cast<std::uint8_t>((value * alpha + 127u) / 255u);
}

// The background's share of a pixel of the alpha, rounded on its own, added to the premultiplied
// value; the sum is capped, since the two roundings may both go up.
std::uint8_t OverBackground(unsigned premultiplied, unsigned background, unsigned alpha) {
  const unsigned blended = premultiplied + (background * (255u - alpha) + 127u) / 255u;
  return static_cast<std::uint8_t>(std::min(blended, 255u));
}

// A premultiplied blue, green, red and alpha pixel laid over the opaque background, in place.
void LayPixelOver(std::uint8_t* pixel, TRgb background) {
  const unsigned alpha = pixel[3];
  if (alpha == 255) {
    return;
  }
  pixel[0] = OverBackground(pixel[0], background.B, alpha);
  pixel[1] = OverBackground(pixel[1], background.G, alpha);
  pixel[2] = OverBackground(pixel[2], background.R, alpha);
  pixel[3] = 255;
}

// The two final pixel writers. Each writes blue, green, red and alpha; an opaque pixel is written as
// it is by both.
class TPremultiplier {
public:
  void Put(TRgba pixel, std::uint8_t* out) const {
    if (pixel.A == 255) {
      out[0] = pixel.B;
      out[1] = pixel.G;
      out[2] = pixel.R;
      out[3] = 255;
      return;
    }
    out[0] = Premultiplied(pixel.B, pixel.A);
    out[1] = Premultiplied(pixel.G, pixel.A);
    out[2] = Premultiplied(pixel.R, pixel.A);
    out[3] = pixel.A;
  }
};

// The premultiplied pixel laid over the background, so that both writers round alike.
class TBlender {
public:
  explicit TBlender(TRgb background) : FBackground(background) {}

  void Put(TRgba pixel, std::uint8_t* out) const {
    TPremultiplier().Put(pixel, out);
    LayPixelOver(out, FBackground);
  }

private:
  TRgb FBackground;
};

struct TPass {
  std::uint32_t StartX;
  std::uint32_t StartY;
  std::uint32_t StepX;
  std::uint32_t StepY;
};

constexpr std::array<TPass, 7> kAdam7 = {
    {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
constexpr TPass kWhole = {0, 0, 1, 1};

std::uint32_t PassSpan(std::uint32_t size, std::uint32_t start, std::uint32_t step) {
  return size > start ? (size - start + step - 1) / step : 0;
}

template <typename Writer>
void DecodeRows(TImageData& data, const TPictureInfo& info, const Writer& writer, std::uint8_t* pixels) {
  const THeader& header = info.Header;
  const TPixelReader reader(info);
  const std::size_t stride = std::size_t{header.Width} * 4;
  std::vector<std::uint8_t> row(header.RowBytes(header.Width) + 1);
  std::vector<std::uint8_t> previous(row.size());
  const auto passes = header.Interlaced ? std::span<const TPass>(kAdam7) : std::span<const TPass>(&kWhole, 1);
  for (const TPass& pass : passes) {
    const std::uint32_t width = PassSpan(header.Width, pass.StartX, pass.StepX);
    const std::uint32_t height = PassSpan(header.Height, pass.StartY, pass.StepY);
    if (width == 0 || height == 0) {
      continue;
    }
    const std::size_t rowBytes = header.RowBytes(width);
    std::fill(previous.begin(), previous.end(), std::uint8_t{0});
    for (std::uint32_t y = 0; y < height; ++y) {
      data.Read(row.data(), rowBytes + 1);
      Unfilter(row[0], row.data() + 1, previous.data() + 1, rowBytes, header.FilterStep());
      std::uint8_t* out = pixels + (pass.StartY + std::size_t{y} * pass.StepY) * stride;
      reader.ForEach(row.data() + 1, width, [&](std::uint32_t x, TRgba pixel) {
        writer.Put(pixel, out + (pass.StartX + std::size_t{x} * pass.StepX) * 4);
      });
      std::swap(row, previous);
    }
  }
  data.Finish();
}

// Reads the file up to its image data and decodes the rows through the writer into the memory the
// allocator gives.
template <typename Writer>
void Decode(std::string_view bytes, const Writer& writer, const TPixelAllocator& allocate) {
  if (!PngCriticalChunksIntact(bytes)) {
    Refuse();
  }
  TChunkReader chunks(bytes);
  TChunk chunk = chunks.Next();
  if (chunk.Type != "IHDR") {
    Refuse();
  }
  TPictureInfo info;
  info.Header = ParseHeader(chunk.Data);
  for (chunk = chunks.Next(); chunk.Type != "IDAT"; chunk = chunks.Next()) {
    if (chunk.Type == "PLTE") {
      ReadPalette(info, chunk.Data);
    } else if (chunk.Type == "tRNS") {
      ReadTransparency(info, chunk.Data);
    } else if ((static_cast<std::uint8_t>(chunk.Type[0]) & 0x20u) == 0) {
      // IHDR again, IEND before any image data, or a critical chunk nobody knows.
      Refuse();
    }
  }
  const THeader& header = info.Header;
  if (header.ColourType == ctPalette && !info.HasPalette) {
    Refuse();
  }
  if (header.Width > kMaxPictureSide || header.Height > kMaxPictureSide ||
      std::uint64_t{header.Width} * header.Height > kMaxPicturePixels) {
    throw EPngError(true, header.Width, header.Height);
  }
  TImageData data(chunks, chunk.Data);
  DecodeRows(data, info, writer, allocate(header.Width, header.Height));
}

} // namespace

void DecodePng(std::string_view bytes, TRgb background, const TPixelAllocator& allocate) {
  Decode(bytes, TBlender(background), allocate);
}

void DecodePngPremultiplied(std::string_view bytes, const TPixelAllocator& allocate) {
  Decode(bytes, TPremultiplier(), allocate);
}

void LayOverBackground(std::span<std::uint8_t> pixels, TRgb background) {
  for (std::size_t i = 0; i + 4 <= pixels.size(); i += 4) {
    LayPixelOver(pixels.data() + i, background);
  }
}

} // namespace picture
