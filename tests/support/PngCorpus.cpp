// The PNG corpus: well-formed files of every kind, and damaged ones.
#include "PngCorpus.h"

#include "PictureFiles.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <string_view>

namespace testfiles {

namespace {

std::string BigEndian32(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

std::string BigEndian16(unsigned value) {
  return {static_cast<char>(value >> 8), static_cast<char>(value)};
}

unsigned ChannelsOf(std::uint8_t colourType) {
  switch (colourType) {
  case 2:
    return 3;
  case 4:
    return 2;
  case 6:
    return 4;
  default:
    return 1;
  }
}

// A small deterministic generator, so that every run writes the same files.
class Random {
public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  std::uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }

private:
  std::uint32_t state_;
};

// Samples of the whole picture, row by row, each below 2^depth (below the palette's size for indices).
std::vector<unsigned> Samples(const PngLayout& layout) {
  Random random(layout.seed);
  const unsigned channels = ChannelsOf(layout.colourType);
  const unsigned limit = layout.colourType == 3 ? std::max(1u, layout.paletteEntries) : 1u << layout.bitDepth;
  std::vector<unsigned> samples(std::size_t{layout.width} * layout.height * channels);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Runs of equal pixels now and then, so that transparent colours and filters meet repeats.
    samples[i] = i >= channels && random.Next() % 4 == 0 ? samples[i - channels] : random.Next() % limit;
  }
  // Fully transparent and fully opaque alpha values appear in every picture with alpha.
  if (!samples.empty() && (layout.colourType == 4 || layout.colourType == 6)) {
    const unsigned max = (1u << layout.bitDepth) - 1;
    samples[channels - 1] = 0;
    samples[samples.size() - 1] = max;
  }
  return samples;
}

struct Pass {
  std::uint32_t startX, startY, stepX, stepY;
};
constexpr std::array<Pass, 7> kAdam7 = {
    {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};

std::uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

// The rows of one pass: packed samples, each row filtered with the next filter type in turn.
void AppendPass(const PngLayout& layout, const std::vector<unsigned>& samples, const Pass& pass,
                unsigned& filterTurn, std::string& out) {
  const unsigned channels = ChannelsOf(layout.colourType);
  const std::uint32_t width =
      layout.width > pass.startX ? (layout.width - pass.startX + pass.stepX - 1) / pass.stepX : 0;
  const std::uint32_t height =
      layout.height > pass.startY ? (layout.height - pass.startY + pass.stepY - 1) / pass.stepY : 0;
  if (width == 0 || height == 0) {
    return;
  }
  const std::size_t rowBytes = (std::size_t{width} * channels * layout.bitDepth + 7) / 8;
  const std::size_t step = std::max<std::size_t>(1, channels * layout.bitDepth / 8);
  std::vector<std::uint8_t> previous(rowBytes, 0);
  for (std::uint32_t y = 0; y < height; ++y) {
    std::vector<std::uint8_t> row(rowBytes, 0);
    const std::uint32_t sourceY = pass.startY + y * pass.stepY;
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint32_t sourceX = pass.startX + x * pass.stepX;
      for (unsigned c = 0; c < channels; ++c) {
        const unsigned value = samples[(std::size_t{sourceY} * layout.width + sourceX) * channels + c];
        const std::size_t index = std::size_t{x} * channels + c;
        if (layout.bitDepth == 16) {
          row[2 * index] = static_cast<std::uint8_t>(value >> 8);
          row[2 * index + 1] = static_cast<std::uint8_t>(value);
        } else if (layout.bitDepth == 8) {
          row[index] = static_cast<std::uint8_t>(value);
        } else {
          const std::size_t bit = index * layout.bitDepth;
          row[bit / 8] |= static_cast<std::uint8_t>(value << (8 - layout.bitDepth - bit % 8));
        }
      }
    }
    const unsigned filter = filterTurn++ % 5;
    out.push_back(static_cast<char>(filter));
    for (std::size_t i = 0; i < rowBytes; ++i) {
      const int a = i >= step ? row[i - step] : 0;
      const int b = previous[i];
      const int c = i >= step ? previous[i - step] : 0;
      const int predictor = filter == 1   ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? Paeth(a, b, c)
                                          : 0;
      out.push_back(static_cast<char>(row[i] - predictor));
    }
    previous = row;
  }
}

std::string Compressed(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
            static_cast<uLong>(data.size()), 9);
  out.resize(size);
  return out;
}

std::string Text(const char* keyword, const char* text) {
  return PngChunk("tEXt", std::string(keyword) + '\0' + text);
}

// A made-up colour profile: the decoders under test ignore its content, not its presence.
std::string ColourProfile() {
  return PngChunk("iCCP", std::string("Test profile") + '\0' + '\0' + Compressed(std::string(128, '\x11')));
}

PngLayout Layout(std::uint32_t w, std::uint32_t h, std::uint8_t type, std::uint8_t depth, bool interlaced,
                 std::uint32_t seed) {
  PngLayout layout;
  layout.width = w;
  layout.height = h;
  layout.colourType = type;
  layout.bitDepth = depth;
  layout.interlaced = interlaced;
  layout.seed = seed;
  if (type == 3) {
    layout.paletteEntries = std::min(1u << depth, 3u + seed % 200);
  }
  return layout;
}

std::string Chunk(const char* type, const std::string& data) {
  return PngChunk(type, data);
}

// The tRNS chunk naming a colour the picture holds, so that some pixels turn transparent.
std::string TransparentColourChunk(const PngLayout& layout) {
  const std::vector<unsigned> samples = Samples(layout);
  if (layout.colourType == 0) {
    return Chunk("tRNS", BigEndian16(samples[samples.size() / 2]));
  }
  const std::size_t pixel = samples.size() / 3 / 2 * 3;
  return Chunk("tRNS", BigEndian16(samples[pixel]) + BigEndian16(samples[pixel + 1]) +
                           BigEndian16(samples[pixel + 2]));
}

std::string PaletteAlphaChunk(std::uint32_t entries, std::uint32_t seed) {
  Random random(seed + 7);
  std::string alpha;
  for (std::uint32_t i = 0; i < entries; ++i) {
    alpha.push_back(static_cast<char>(i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : random.Next() % 256));
  }
  return Chunk("tRNS", alpha);
}

std::string WithByteChanged(std::string bytes, std::size_t offset, char value) {
  bytes[offset] = value;
  return bytes;
}

} // namespace

std::string HeaderChunk(const PngLayout& layout) {
  return Chunk("IHDR", BigEndian32(layout.width) + BigEndian32(layout.height) +
                           static_cast<char>(layout.bitDepth) + static_cast<char>(layout.colourType) + '\0' +
                           '\0' + static_cast<char>(layout.interlaced ? 1 : 0));
}

std::string PaletteChunk(const PngLayout& layout) {
  Random random(layout.seed + 3);
  std::string palette;
  for (std::uint32_t i = 0; i < layout.paletteEntries * 3; ++i) {
    palette.push_back(static_cast<char>(random.Next() % 256));
  }
  return Chunk("PLTE", palette);
}

std::string RawImageData(const PngLayout& layout) {
  const std::vector<unsigned> samples = Samples(layout);
  std::string raw;
  unsigned filterTurn = layout.seed;
  if (layout.interlaced) {
    for (const Pass& pass : kAdam7) {
      AppendPass(layout, samples, pass, filterTurn, raw);
    }
  } else {
    AppendPass(layout, samples, {0, 0, 1, 1}, filterTurn, raw);
  }
  return raw;
}

std::string ImageStream(const PngLayout& layout) {
  return Compressed(RawImageData(layout));
}

std::string AssemblePng(const PngLayout& layout, const std::string& zlibStream) {
  std::string png = std::string(kPngSignature) + HeaderChunk(layout);
  if (layout.colourType == 3) {
    png += PaletteChunk(layout);
  }
  png += layout.beforeData;
  if (layout.idatSplit == 0) {
    png += Chunk("IDAT", zlibStream);
  } else {
    for (std::size_t offset = 0; offset < zlibStream.size(); offset += layout.idatSplit) {
      png += Chunk("IDAT", zlibStream.substr(offset, layout.idatSplit));
    }
  }
  return png + layout.afterData + Chunk("IEND", "");
}

std::string WritePng(const PngLayout& layout) {
  return AssemblePng(layout, ImageStream(layout));
}

std::vector<CorpusFile> WellFormedPngs() {
  std::vector<CorpusFile> files;
  const struct {
    std::uint8_t type;
    std::vector<std::uint8_t> depths;
  } kinds[] = {{0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
  const struct { std::uint32_t w, h; } sizes[] = {{1, 1}, {7, 5}, {33, 9}};
  std::uint32_t seed = 1;
  for (const auto& kind : kinds) {
    for (const std::uint8_t depth : kind.depths) {
      for (const bool interlaced : {false, true}) {
        for (const auto& size : sizes) {
          PngLayout layout = Layout(size.w, size.h, kind.type, depth, interlaced, seed++);
          const std::string name = "type" + std::to_string(kind.type) + "-depth" + std::to_string(depth) +
                                   (interlaced ? "-adam7-" : "-") + std::to_string(size.w) + "x" +
                                   std::to_string(size.h);
          files.push_back({name, WritePng(layout)});
          if (kind.type == 0 || kind.type == 2) {
            layout.beforeData = TransparentColourChunk(layout);
            files.push_back({name + "-trns", WritePng(layout)});
          } else if (kind.type == 3) {
            layout.beforeData = PaletteAlphaChunk(layout.paletteEntries, layout.seed);
            files.push_back({name + "-trns", WritePng(layout)});
          }
        }
      }
    }
  }
  PngLayout layout = Layout(61, 23, 6, 8, false, 99);
  layout.idatSplit = 17;
  files.push_back({"several-idat", WritePng(layout)});
  layout.idatSplit = 1;
  files.push_back({"one-byte-idat", WritePng(layout)});
  layout.idatSplit = 0;
  layout.beforeData = Chunk("gAMA", BigEndian32(45455)) + Chunk("sRGB", std::string(1, '\0')) +
                      Chunk("cHRM", std::string(32, '\x01')) + ColourProfile() + Text("Title", "splash") +
                      Chunk("pHYs", BigEndian32(2835) + BigEndian32(2835) + '\x01');
  layout.afterData = Text("Comment", "after the image data") + Chunk("tIME", std::string(7, '\x01'));
  files.push_back({"ancillary-chunks", WritePng(layout)});
  layout = Layout(40, 30, 2, 8, false, 5);
  layout.beforeData = Chunk("gAMA", BigEndian32(100000));
  files.push_back({"gamma-1.0", WritePng(layout)});
  layout = Layout(300, 41, 2, 16, true, 6);
  layout.idatSplit = 9000;
  files.push_back({"large-adam7-split", WritePng(layout)});
  return files;
}

std::vector<CorpusFile> DamagedPngs() {
  std::vector<CorpusFile> files;
  const PngLayout rgba = Layout(9, 7, 6, 8, false, 11);
  const std::string raw = RawImageData(rgba);
  const std::string stream = ImageStream(rgba);
  const auto add = [&](const char* name, std::string bytes) { files.push_back({name, std::move(bytes)}); };

  add("data-short", AssemblePng(rgba, Compressed(raw.substr(0, raw.size() - 5))));
  add("data-past-last-row", AssemblePng(rgba, Compressed(raw + std::string(40, '\0'))));
  add("data-one-byte-past", AssemblePng(rgba, Compressed(raw + std::string(1, '\0'))));
  add("data-stored-past-last-row", AssemblePng(rgba, ZlibStored(raw + std::string(3000, '\0'))));
  add("stream-without-checksum", AssemblePng(rgba, stream.substr(0, stream.size() - 4)));
  add("stream-wrong-checksum", AssemblePng(rgba, WithByteChanged(stream, stream.size() - 1, '\x5a')));
  add("stream-cut-short", AssemblePng(rgba, stream.substr(0, stream.size() / 2)));
  add("stream-garbage", AssemblePng(rgba, "\x78\x9c" + std::string(30, '\xff')));
  add("stream-bad-header", AssemblePng(rgba, WithByteChanged(stream, 0, '\x79')));
  add("bytes-after-stream", AssemblePng(rgba, stream + "more bytes"));
  {
    PngLayout split = rgba;
    split.idatSplit = stream.size() - 4;
    add("checksum-in-own-idat", AssemblePng(split, stream));
    add("wrong-checksum-in-own-idat", AssemblePng(split, WithByteChanged(stream, stream.size() - 1, '\x5a')));
  }
  add("bad-filter-type", AssemblePng(rgba, Compressed(WithByteChanged(raw, 0, '\x05'))));
  add("bad-filter-type-last-row",
      AssemblePng(rgba, Compressed(WithByteChanged(raw, raw.size() - 1 - 9 * 4, '\x07'))));
  {
    const std::string png = WritePng(rgba);
    add("no-iend", png.substr(0, png.size() - 12));
    add("iend-cut", png.substr(0, png.size() - 3));
    add("garbage-after-iend", png + "garbage after the end");
    add("iend-with-data", png.substr(0, png.size() - 12) + Chunk("IEND", "x"));
  }
  {
    PngLayout layout = rgba;
    layout.afterData = Chunk("IDAT", Compressed("extra"));
    add("extra-idat-after-data", WritePng(layout));
    layout.afterData = Text("Between", "image data chunks") + Chunk("IDAT", "");
    add("text-then-empty-idat", WritePng(layout));
    layout.afterData = Chunk("PLTE", std::string(6, '\x10'));
    add("palette-after-data", WritePng(layout));
    layout.afterData = Chunk("ZZZZ", "critical and unknown");
    add("unknown-critical-after-data", WritePng(layout));
  }
  {
    PngLayout layout = rgba;
    layout.idatSplit = 20;
    std::string png = WritePng(layout);
    // A text chunk between the second and the third image data chunk.
    const std::size_t third = 8 + 25 + 2 * (12 + 20);
    png.insert(third, Text("Inside", "the image data"));
    add("text-between-idat", png);
  }
  {
    PngLayout layout = rgba;
    layout.width = 0;
    add("zero-width", WritePng(layout));
    layout = rgba;
    layout.height = 0;
    add("zero-height", WritePng(layout));
    layout = rgba;
    layout.width = 1000001;
    layout.height = 1;
    add("width-past-a-million", AssemblePng(layout, stream));
    layout.width = 20000;
    add("width-past-limit", AssemblePng(layout, stream));
    layout.width = 8193;
    layout.height = 4096;
    add("pixels-past-limit", AssemblePng(layout, stream));
    layout.width = 16385;
    layout.height = 1;
    add("wider-than-limit-whole", WritePng(layout));
    layout.width = 0x80000000u;
    add("width-past-31-bits", AssemblePng(layout, stream));
  }
  for (const auto& pair :
       {std::pair<int, int>{0, 3}, {2, 4}, {3, 16}, {4, 4}, {6, 1}, {1, 8}, {5, 8}, {7, 8}, {0, 7}}) {
    PngLayout layout = rgba;
    layout.colourType = static_cast<std::uint8_t>(pair.first);
    layout.bitDepth = static_cast<std::uint8_t>(pair.second);
    add(("type" + std::to_string(pair.first) + "-depth" + std::to_string(pair.second)).c_str(),
        AssemblePng(layout, stream));
  }
  {
    PngLayout header = rgba;
    std::string png = WritePng(header);
    png[8 + 8 + 10] = 1; // compression method
    png.replace(8 + 8 + 13, 4,
                BigEndian32(static_cast<std::uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17))));
    add("compression-method-1", png);
    png = WritePng(header);
    png[8 + 8 + 12] = 2; // interlace method
    png.replace(8 + 8 + 13, 4,
                BigEndian32(static_cast<std::uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17))));
    add("interlace-method-2", png);
  }
  {
    PngLayout palette = Layout(9, 7, 3, 8, false, 12);
    palette.paletteEntries = 200;
    const std::string withPalette = WritePng(palette);
    std::string withoutPalette = withPalette;
    withoutPalette.erase(8 + 25, 12 + 600);
    add("palette-missing", withoutPalette);
    PngLayout layout = palette;
    layout.beforeData = Chunk("tRNS", std::string(201, '\x80'));
    add("trns-longer-than-palette", WritePng(layout));
    layout.beforeData = Chunk("tRNS", "");
    add("trns-empty", WritePng(layout));
    layout.beforeData = Chunk("PLTE", std::string(6, '\x10'));
    add("palette-twice", WritePng(layout));
    layout.paletteEntries = 0;
    layout.beforeData.clear();
    add("palette-empty", WritePng(layout));
    PngLayout twoBit = Layout(9, 7, 3, 2, false, 13);
    twoBit.paletteEntries = 4;
    std::string longPalette = WritePng(twoBit);
    const std::size_t paletteAt = 8 + 25;
    longPalette.replace(paletteAt, 12 + 12, Chunk("PLTE", std::string(30, '\x33')));
    add("palette-longer-than-depth", longPalette);
    std::string badLength = WritePng(twoBit);
    badLength.replace(paletteAt, 12 + 12, Chunk("PLTE", std::string(13, '\x33')));
    add("palette-length-not-triples", badLength);
    std::string trnsFirst = WritePng(twoBit);
    trnsFirst.insert(paletteAt, Chunk("tRNS", std::string(2, '\0')));
    add("trns-before-palette", trnsFirst);
  }
  {
    PngLayout grey = Layout(9, 7, 0, 8, false, 14);
    grey.beforeData = Chunk("tRNS", std::string(4, '\0'));
    add("grey-trns-too-long", WritePng(grey));
    grey.beforeData = Chunk("tRNS", BigEndian16(300));
    add("grey-trns-out-of-range", WritePng(grey));
    grey.beforeData = Chunk("PLTE", std::string(9, '\x20'));
    add("grey-with-palette", WritePng(grey));
    grey.beforeData = Chunk("tRNS", BigEndian16(3)) + Chunk("tRNS", BigEndian16(5));
    add("grey-trns-twice", WritePng(grey));
    PngLayout grey2 = Layout(9, 7, 0, 2, false, 15);
    grey2.beforeData = Chunk("tRNS", BigEndian16(2));
    add("grey2-trns", WritePng(grey2));
    grey2.beforeData = Chunk("tRNS", BigEndian16(6));
    add("grey2-trns-out-of-range", WritePng(grey2));
    PngLayout rgb = Layout(9, 7, 2, 8, false, 16);
    rgb.beforeData = Chunk("tRNS", std::string(8, '\0'));
    add("rgb-trns-too-long", WritePng(rgb));
    PngLayout alpha = rgba;
    alpha.beforeData = Chunk("tRNS", std::string(6, '\0'));
    add("rgba-with-trns", WritePng(alpha));
  }
  {
    PngLayout layout = rgba;
    layout.beforeData = Chunk("ZZZZ", "unknown critical");
    add("unknown-critical-chunk", WritePng(layout));
    layout.beforeData = Chunk("zzZZ", "unknown ancillary");
    add("unknown-ancillary-chunk", WritePng(layout));
    layout.beforeData = Chunk("a1b2", "bad name");
    add("chunk-name-not-letters", WritePng(layout));
    layout.beforeData = HeaderChunk(rgba);
    add("header-twice", WritePng(layout));
    layout.beforeData = Chunk("IEND", "");
    add("end-before-data", WritePng(layout));
    std::string textFirst = WritePng(rgba);
    textFirst.insert(8, Text("First", "before the header"));
    add("text-before-header", textFirst);
    std::string badText = WritePng(rgba);
    const std::string text = Text("Broken", "ancillary crc");
    badText.insert(8 + 25, WithByteChanged(text, text.size() - 1, '\x00'));
    add("ancillary-wrong-crc", badText);
  }
  {
    const std::string png = WritePng(rgba);
    add("wrong-idat-crc", WithByteChanged(png, png.size() - 12 - 2, '\x00'));
    add("signature-only", std::string(kPngSignature));
    add("not-a-png", "This is not a picture.\r\n");
    add("empty", "");
  }
  return files;
}

namespace {

// What deflate gives for the bytes, the flush given.
std::string Deflated(z_stream& stream, std::string_view bytes, int flush) {
  std::string out;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::array<char, 65536> buffer;
  do {
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = static_cast<uInt>(buffer.size());
    deflate(&stream, flush);
    out.append(buffer.data(), buffer.size() - stream.avail_out);
  } while (stream.avail_out == 0);
  return out;
}

} // namespace

std::string InflateBombStream(std::uint8_t grey, std::size_t mebibytes) {
  z_stream stream{};
  if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK) {
    std::abort();
  }
  const std::string row = {'\0', static_cast<char>(grey)};
  const std::string zeros(std::size_t{1} << 20, '\0');
  std::string bomb = Deflated(stream, row, Z_FULL_FLUSH);
  const std::string piece = Deflated(stream, zeros, Z_FULL_FLUSH);
  std::string end = Deflated(stream, {}, Z_FINISH);
  deflateEnd(&stream);
  // The checksum deflate wrote covers one piece; the stream holds `mebibytes` of them.
  end.resize(end.size() - 4);
  uLong checksum = adler32(1, reinterpret_cast<const Bytef*>(row.data()), static_cast<uInt>(row.size()));
  const uLong zerosChecksum =
      adler32(1, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
  bomb.reserve(bomb.size() + piece.size() * mebibytes + end.size() + 4);
  for (std::size_t i = 0; i < mebibytes; ++i) {
    bomb += piece;
    checksum = adler32_combine(checksum, zerosChecksum, static_cast<z_off_t>(zeros.size()));
  }
  return bomb + end + BigEndian32(static_cast<std::uint32_t>(checksum));
}

std::string InflateBombPng(std::uint8_t grey, std::size_t mebibytes) {
  PngLayout layout;
  layout.colourType = 0;
  return AssemblePng(layout, InflateBombStream(grey, mebibytes));
}

std::string SlowToDecodePng(std::uint32_t side) {
  z_stream stream{};
  if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) {
    std::abort();
  }
  std::string row(1 + std::size_t{side} * 8, '\0');
  row[0] = 4;
  const std::string piece = Deflated(stream, row, Z_FULL_FLUSH);
  std::string end = Deflated(stream, {}, Z_FINISH);
  deflateEnd(&stream);
  // The checksum deflate wrote covers one row; the stream holds `side` of them.
  end.resize(end.size() - 4);
  const uLong rowChecksum =
      adler32(1, reinterpret_cast<const Bytef*>(row.data()), static_cast<uInt>(row.size()));
  uLong checksum = 1;
  std::string zlibStream = piece.substr(0, 2);
  const std::string_view rowPiece = std::string_view(piece).substr(2);
  zlibStream.reserve(2 + rowPiece.size() * side + end.size() + 4);
  for (std::uint32_t i = 0; i < side; ++i) {
    zlibStream += rowPiece;
    checksum = adler32_combine(checksum, rowChecksum, static_cast<z_off_t>(row.size()));
  }
  zlibStream += end + BigEndian32(static_cast<std::uint32_t>(checksum));
  PngLayout layout;
  layout.width = side;
  layout.height = side;
  layout.bitDepth = 16;
  return AssemblePng(layout, zlibStream);
}

} // namespace testfiles
