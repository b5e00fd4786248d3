// Picture files made for tests: RGBA pictures written as PNG or BMP, and PNG chunks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testfiles {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
};

// An RGBA picture, rows from the top.
struct Picture {
  Picture(int w, int h, Rgba fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  Picture(int w, int h, std::vector<Rgba> rows) : width(w), height(h), pixels(std::move(rows)) {}
  Rgba& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

  int width;
  int height;
  std::vector<Rgba> pixels;
};

// PNG files are written with stored (uncompressed) deflate blocks, so every byte of a fixture is
// known and any of them can be broken on purpose.
inline constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};
std::string PngChunk(std::string_view type, std::string_view data);
std::string PngHeaderChunk(std::uint32_t width, std::uint32_t height);
std::string ZlibStored(std::string_view data);
std::string EncodePng(const Picture& picture);

// A PNG whose header declares the size but whose image data holds a single row.
std::string PngDeclaringSize(std::uint32_t width, std::uint32_t height);

// A 24-bit Windows bitmap: a well-formed picture that is no PNG.
std::string EncodeBmp(const Picture& picture);

void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

} // namespace testfiles
