#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Small PNG files made on the spot, so the tests state the pixels they expect.

struct TRgba {
  std::uint8_t r, g, b, a;
};

// An 8-bit RGBA PNG with the given pixels, row by row, its image data stored without compression.
std::string EncodePng(std::uint32_t width, std::uint32_t height, const std::vector<TRgba>& pixels);

// A PNG whose header declares the size but whose image data holds a single row.
std::string PngDeclaringSize(std::uint32_t width, std::uint32_t height);

void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
