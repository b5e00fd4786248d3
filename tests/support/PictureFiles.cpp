// PNG and BMP files written by hand, chunk by chunk, for the tests.
#include "PictureFiles.h"

#include <algorithm>
#include <fstream>

namespace testfiles {

namespace {

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
}

void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
}

std::uint32_t Crc32(std::string_view data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : data) {
    crc ^= static_cast<std::uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

std::uint32_t Adler32(std::string_view data) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char byte : data) {
    a = (a + static_cast<std::uint8_t>(byte)) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

} // namespace

std::string PngChunk(std::string_view type, std::string_view data) {
  std::string chunk;
  AppendBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
  std::string typeAndData(type);
  typeAndData += data;
  chunk += typeAndData;
  AppendBigEndian(chunk, Crc32(typeAndData));
  return chunk;
}

std::string PngHeaderChunk(std::uint32_t width, std::uint32_t height) {
  std::string header;
  AppendBigEndian(header, width);
  AppendBigEndian(header, height);
  header += std::string_view("\x08\x06\x00\x00\x00", 5); // 8 bits per sample, RGBA, no interlace
  return PngChunk("IHDR", header);
}

std::string ZlibStored(std::string_view data) {
  constexpr size_t kMaxBlock = 65535;
  std::string stream("\x78\x01", 2);
  size_t offset = 0;
  do {
    const size_t length = std::min(kMaxBlock, data.size() - offset);
    const bool last = offset + length == data.size();
    stream.push_back(last ? '\x01' : '\x00');
    AppendLittleEndian(stream, static_cast<std::uint32_t>(length), 2);
    AppendLittleEndian(stream, static_cast<std::uint32_t>(~length & 0xFFFF), 2);
    stream += data.substr(offset, length);
    offset += length;
  } while (offset < data.size());
  AppendBigEndian(stream, Adler32(data));
  return stream;
}

std::string EncodePng(const Picture& picture) {
  std::string scanlines;
  scanlines.reserve(static_cast<size_t>(picture.height) * (1 + 4 * static_cast<size_t>(picture.width)));
  for (int y = 0; y < picture.height; ++y) {
    scanlines.push_back('\0'); // filter: none
    for (int x = 0; x < picture.width; ++x) {
      const Rgba& pixel = picture.At(x, y);
      scanlines += {static_cast<char>(pixel.r), static_cast<char>(pixel.g), static_cast<char>(pixel.b),
                    static_cast<char>(pixel.a)};
    }
  }
  return std::string(kPngSignature) +
         PngHeaderChunk(static_cast<std::uint32_t>(picture.width),
                        static_cast<std::uint32_t>(picture.height)) +
         PngChunk("IDAT", ZlibStored(scanlines)) + PngChunk("IEND", "");
}

std::string PngDeclaringSize(std::uint32_t width, std::uint32_t height) {
  return std::string(kPngSignature) + PngHeaderChunk(width, height) +
         PngChunk("IDAT", ZlibStored(std::string(1 + std::size_t{width} * 4, '\0'))) + PngChunk("IEND", "");
}

std::string EncodeBmp(const Picture& picture) {
  const auto rowSize = static_cast<std::uint32_t>((3 * picture.width + 3) & ~3);
  const auto pixelBytes = rowSize * static_cast<std::uint32_t>(picture.height);
  std::string bmp("BM");
  AppendLittleEndian(bmp, 54 + pixelBytes, 4);
  AppendLittleEndian(bmp, 0, 4);
  AppendLittleEndian(bmp, 54, 4);
  AppendLittleEndian(bmp, 40, 4);
  AppendLittleEndian(bmp, static_cast<std::uint32_t>(picture.width), 4);
  AppendLittleEndian(bmp, static_cast<std::uint32_t>(picture.height), 4);
  AppendLittleEndian(bmp, 1, 2);
  AppendLittleEndian(bmp, 24, 2);
  AppendLittleEndian(bmp, 0, 4);
  AppendLittleEndian(bmp, pixelBytes, 4);
  AppendLittleEndian(bmp, 2835, 4);
  AppendLittleEndian(bmp, 2835, 4);
  AppendLittleEndian(bmp, 0, 4);
  AppendLittleEndian(bmp, 0, 4);
  for (int y = picture.height - 1; y >= 0; --y) { // bottom row first
    std::string row;
    for (int x = 0; x < picture.width; ++x) {
      const Rgba& pixel = picture.At(x, y);
      row += {static_cast<char>(pixel.b), static_cast<char>(pixel.g), static_cast<char>(pixel.r)};
    }
    row.resize(rowSize, '\0');
    bmp += row;
  }
  return bmp;
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace testfiles
