// A corpus of PNG files made on the spot for comparing decoders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testfiles {

// PNG files made on the spot for comparing decoders: every colour type and bit depth, interlaced and
// not, odd sizes, palettes with and without transparency, several image data chunks and ancillary
// chunks; and damaged files, each broken in one way.
struct CorpusFile {
  std::string name;
  std::string bytes;
};

std::vector<CorpusFile> WellFormedPngs();
std::vector<CorpusFile> DamagedPngs();

// How a picture is written: its header fields and the chunks around its image data.
struct PngLayout {
  std::uint32_t width = 1;
  std::uint32_t height = 1;
  std::uint8_t colourType = 6;
  std::uint8_t bitDepth = 8;
  bool interlaced = false;
  std::uint32_t paletteEntries = 0; // for colour type 3; indices stay below it
  std::string beforeData;           // chunks between IHDR (and PLTE) and the image data
  std::string afterData;            // chunks between the image data and IEND
  std::size_t idatSplit = 0;        // the compressed data in chunks of this size (0: one chunk)
  std::uint32_t seed = 1;
};

// The image's samples, filtered row by row with every filter type in turn and compressed by zlib.
// Pieces can be taken apart: the header chunk, the palette chunk, the zlib stream of the image data.
std::string ImageStream(const PngLayout& layout);
std::string RawImageData(const PngLayout& layout);
std::string PaletteChunk(const PngLayout& layout);
std::string HeaderChunk(const PngLayout& layout);
std::string AssemblePng(const PngLayout& layout, const std::string& zlibStream);
std::string WritePng(const PngLayout& layout);

// A 1 x 1 grey picture of the grey level whose image data goes on after its one row to inflate to
// `mebibytes` MiB of zeros, about 1 KiB of file for each: one compressed piece of zeros repeated, each
// piece ending in a full flush, so that it stands on its own.
std::string InflateBombPng(std::uint8_t grey, std::size_t mebibytes);
// Its zlib stream alone.
std::string InflateBombStream(std::uint8_t grey, std::size_t mebibytes);

// A square 16-bit RGBA picture of the given side, every row Paeth-filtered, that takes a decoder long
// to read (about a second for 5792, the largest side within the size limit) and takes no time to make:
// one compressed row repeated, like the bomb above.
std::string SlowToDecodePng(std::uint32_t side);

} // namespace testfiles
