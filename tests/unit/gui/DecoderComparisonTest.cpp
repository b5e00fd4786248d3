// The launcher's own PNG decoder against the system's (WIC): the same pictures refused, and on every
// picture shown every pixel of the bitmap the window paints within 1 of the reference's per channel;
// both the pixels laid over the button face and the premultiplied ones a layered window shows.
// Each difference is printed with its file, so that a change of rounding shows up in the log.
#include "gui/Picture.h"
#include "platform/Errors.h"

#include "PictureFiles.h"
#include "PngCorpus.h"
#include "WicReference.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace {

using namespace testfiles;

namespace fs = std::filesystem;

struct Outcome {
  bool decoded = false;
  bool tooLarge = false;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

class DecoderComparison : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    fs::create_directories(folder);
  }
  void TearDown() override {
    fs::remove_all(folder);
    ::CoUninitialize();
  }

  // The launcher's picture read from the bytes, with the bitmap it shows.
  Outcome Launcher(const std::string& bytes, gui::TPictureAlpha alpha = gui::paOverButtonFace) const {
    const fs::path file = folder / "splash.png";
    WriteBytes(file, bytes);
    gui::TPicture picture;
    Outcome outcome;
    try {
      picture.Assign(gui::ReadPictureFile(file.string(), alpha));
    } catch (const platform::EPictureError& error) {
      outcome.tooLarge = std::string(error.what()).find("too large") != std::string::npos;
      return outcome;
    }
    DIBSECTION section{};
    if (::GetObjectW(picture.Bitmap(), sizeof(section), &section) == 0) {
      ADD_FAILURE() << "the picture has no bitmap";
      return outcome;
    }
    outcome.decoded = true;
    outcome.width = static_cast<std::uint32_t>(picture.Width());
    outcome.height = static_cast<std::uint32_t>(picture.Height());
    const auto* bits = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
    outcome.pixels.assign(bits, bits + std::size_t{outcome.width} * outcome.height * 4);
    return outcome;
  }

  // Compares outcomes; returns how many channel values differ (by 1 at most, or the test fails).
  static int ExpectSame(const std::string& name, const ReferencePicture& reference, const Outcome& launcher) {
    EXPECT_EQ(launcher.decoded, reference.decoded)
        << name << ": "
        << (reference.decoded ? "the system shows it, the launcher refuses it"
                              : "the system refuses it, the launcher shows it");
    // The launcher refuses a picture too large from its header alone; the system reads the image
    // data first, so where that is broken too it reports the picture as invalid instead.
    if (reference.tooLarge) {
      EXPECT_TRUE(launcher.tooLarge) << name << ": the system finds it too large, the launcher invalid";
    } else if (launcher.tooLarge && !reference.decoded) {
      std::cout << "  reason: " << name << ": too large from its header; the system: not a valid PNG\n";
    }
    if (!launcher.decoded || !reference.decoded) {
      return 0;
    }
    EXPECT_EQ(launcher.width, reference.width) << name;
    EXPECT_EQ(launcher.height, reference.height) << name;
    if (launcher.pixels.size() != reference.pixels.size()) {
      return 0;
    }
    int differences = 0;
    for (std::size_t i = 0; i < launcher.pixels.size(); ++i) {
      const int difference = std::abs(launcher.pixels[i] - reference.pixels[i]);
      if (difference == 0) {
        continue;
      }
      ++differences;
      const std::size_t pixel = i / 4;
      EXPECT_LE(difference, 1) << name << ": pixel (" << pixel % launcher.width << ", "
                               << pixel / launcher.width << ") channel " << i % 4 << ": launcher "
                               << int{launcher.pixels[i]} << ", system " << int{reference.pixels[i]};
    }
    if (differences != 0) {
      std::cout << "  differs: " << name << ": " << differences << " channel values by 1\n";
    }
    return differences;
  }

  // Names the damaged files that both still show.
  void CompareAll(const std::vector<CorpusFile>& files, bool nameShown) const {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    for (const CorpusFile& file : files) {
      const Outcome launcher = Launcher(file.bytes);
      ExpectSame(file.name, DecodeWithWic(file.bytes, face), launcher);
      if (nameShown && launcher.decoded) {
        std::cout << "  shown despite damage: " << file.name << "\n";
      }
    }
  }

  void ComparePremultiplied(const std::vector<CorpusFile>& files) const {
    for (const CorpusFile& file : files) {
      ExpectSame(file.name + " (premultiplied)", DecodeWithWicPremultiplied(file.bytes),
                 Launcher(file.bytes, gui::paPremultiplied));
    }
  }

  fs::path folder =
      fs::temp_directory_path() / ("splash-decoder-test-" + std::to_string(::GetCurrentProcessId()));
};

TEST_F(DecoderComparison, ShowsEveryWellFormedPictureAsTheSystemDoes) {
  const std::vector<CorpusFile> files = WellFormedPngs();
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  for (const CorpusFile& file : files) {
    const ReferencePicture reference = DecodeWithWic(file.bytes, face);
    ASSERT_TRUE(reference.decoded) << file.name << ": the corpus's own file is refused by the system";
    ExpectSame(file.name, reference, Launcher(file.bytes));
  }
  ComparePremultiplied(files);
}

// The launcher reads the premultiplied pixels and lays them over the button face when they are not
// shown translucent: the very pixels of the picture read over the button face.
TEST_F(DecoderComparison, LaysThePremultipliedPictureOverTheButtonFaceExactly) {
  for (const CorpusFile& file : WellFormedPngs()) {
    const fs::path path = folder / "splash.png";
    WriteBytes(path, file.bytes);
    gui::TPictureBitmap laid = gui::ReadPictureFile(path.string(), gui::paPremultiplied);
    gui::LayOverButtonFace(laid);
    const gui::TPictureBitmap over = gui::ReadPictureFile(path.string());
    EXPECT_EQ(laid.Alpha, gui::paOverButtonFace);
    EXPECT_TRUE(std::ranges::equal(laid.Pixels, over.Pixels)) << file.name;
  }
}

TEST_F(DecoderComparison, RefusesAndShowsDamagedPicturesAsTheSystemDoes) {
  const std::vector<CorpusFile> files = DamagedPngs();
  CompareAll(files, true);
  ComparePremultiplied(files);
}

// A picture cut after every byte: the image data in several chunks and a text chunk after them, so
// that cuts fall in every part of the file.
TEST_F(DecoderComparison, CutsAtEveryByteAsTheSystemDoes) {
  PngLayout layout;
  layout.width = 13;
  layout.height = 5;
  layout.colourType = 2;
  layout.idatSplit = 40;
  layout.afterData = PngChunk("tEXt", std::string("Comment") + '\0' + "after");
  const std::string png = WritePng(layout);
  std::vector<CorpusFile> cuts;
  for (std::size_t size = 0; size < png.size(); ++size) {
    cuts.push_back({"cut to " + std::to_string(size) + " of " + std::to_string(png.size()) + " bytes",
                    png.substr(0, size)});
  }
  CompareAll(cuts, false);
}

// Indices past the palette's end read colours the system's converter never set: mostly zero, that
// is transparent, now and then left over from earlier work. The launcher shows them transparent.
TEST_F(DecoderComparison, ShowsPaletteIndicesPastThePalettesEndAsTransparent) {
  constexpr int kWidth = 200;
  std::string row(1, '\0');
  for (int x = 0; x < kWidth; ++x) {
    row.push_back(static_cast<char>(x));
  }
  std::string header(13, '\0');
  header[3] = static_cast<char>(kWidth);
  header[7] = 1;
  header[8] = 8;
  header[9] = 3;
  const std::string start =
      std::string(kPngSignature) + PngChunk("IHDR", header) +
      PngChunk("PLTE", std::string("\x10\x20\x30\x40\x50\x60\x70\x80\x90\xa0\xb0\xc0", 12));
  const std::string end = PngChunk("IDAT", ZlibStored(row)) + PngChunk("IEND", "");
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const std::uint8_t faceBgr[3] = {GetBValue(face), GetGValue(face), GetRValue(face)};
  for (const auto& [name, bytes] :
       {std::pair{"opaque palette", start + end},
        std::pair{"palette with alpha", start + PngChunk("tRNS", "\x80\x00") + end}}) {
    SCOPED_TRACE(name);
    const ReferencePicture reference = DecodeWithWic(bytes, face);
    const Outcome launcher = Launcher(bytes);
    ASSERT_TRUE(reference.decoded);
    ASSERT_TRUE(launcher.decoded);
    ASSERT_EQ(launcher.pixels.size(), reference.pixels.size());
    int systemShowsBackground = 0;
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t* ours = &launcher.pixels[4 * x];
      const std::uint8_t* theirs = &reference.pixels[4 * x];
      for (int channel = 0; channel < 3; ++channel) {
        if (x < 4) {
          EXPECT_EQ(ours[channel], theirs[channel]) << "index " << x;
        } else {
          EXPECT_EQ(ours[channel], faceBgr[channel]) << "index " << x;
        }
      }
      systemShowsBackground += x >= 4 && std::equal(theirs, theirs + 3, faceBgr);
    }
    std::cout << "  " << name << ": the system shows " << systemShowsBackground << " of " << kWidth - 4
              << " indices past the palette's end as transparent\n";
  }
}

} // namespace
