// Pictures loaded from files: blended over the button face, decoded by extension, and refused when
// the content, the declared size or the file cannot be used.
#include "gui/Picture.h"
#include "picture/PngDecoder.h"
#include "platform/Errors.h"

#include "PictureFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace testfiles;

namespace fs = std::filesystem;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kClear{0, 0, 255, 0};
constexpr Rgba kHalfWhite{255, 255, 255, 128};
constexpr Rgba kGreen{0, 255, 0, 255};

class PictureTest : public testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(folder);
    WriteBytes(folder / "splash.png", EncodePng(Picture(2, 2, {kRed, kClear, kHalfWhite, kGreen})));
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string PathOf(const std::string& name) const { return (folder / name).string(); }

  // The bitmap's pixel as 0x00RRGGBB.
  static std::uint32_t PixelAt(const gui::TPicture& picture, int x, int y) {
    DIBSECTION section{};
    EXPECT_NE(::GetObjectW(picture.Bitmap(), sizeof(section), &section), 0);
    const auto* row = static_cast<const std::uint8_t*>(section.dsBm.bmBits) + y * section.dsBm.bmWidthBytes;
    const std::uint8_t* pixel = row + x * 4;
    return (std::uint32_t{pixel[2]} << 16) | (std::uint32_t{pixel[1]} << 8) | pixel[0];
  }

  static std::uint32_t Rgb(COLORREF color) {
    return (std::uint32_t{GetRValue(color)} << 16) | (std::uint32_t{GetGValue(color)} << 8) |
           GetBValue(color);
  }

  fs::path folder =
      fs::temp_directory_path() / ("splash-picture-test-" + std::to_string(::GetCurrentProcessId()));
  gui::TPicture picture;
};

TEST_F(PictureTest, BlendsTransparentAndTranslucentPixelsOverTheButtonFaceColour) {
  int changes = 0;
  picture.OnChange = [&] { ++changes; };
  picture.LoadFromFile(PathOf("splash.png"));
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(picture.Width(), 2);
  ASSERT_EQ(picture.Height(), 2);

  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(PixelAt(picture, 0, 0), 0xFF0000u);
  EXPECT_EQ(PixelAt(picture, 1, 0), Rgb(face));
  EXPECT_EQ(PixelAt(picture, 1, 1), 0x00FF00u);
  const std::uint32_t half = PixelAt(picture, 0, 1);
  const auto expectBlend = [](std::uint32_t actual, std::uint8_t background) {
    const int expected = (255 * 128 + background * 127) / 255;
    EXPECT_NEAR(static_cast<int>(actual), expected, 2);
  };
  expectBlend((half >> 16) & 0xFFu, GetRValue(face));
  expectBlend((half >> 8) & 0xFFu, GetGValue(face));
  expectBlend(half & 0xFFu, GetBValue(face));
}

TEST_F(PictureTest, ChoosesTheDecoderByExtensionWhateverItsCase) {
  fs::copy_file(folder / "splash.png", folder / "OTHER.PNG");
  fs::copy_file(folder / "splash.png", folder / "splash.bmp");
  picture.LoadFromFile(PathOf("OTHER.PNG"));
  EXPECT_EQ(picture.Width(), 2);
  EXPECT_THROW(picture.LoadFromFile(PathOf("splash.bmp")), platform::EPictureError);
}

TEST_F(PictureTest, RefusesContentThatIsNoPngAndKeepsTheEarlierPicture) {
  picture.LoadFromFile(PathOf("splash.png"));
  const std::string png = EncodePng(Picture(2, 2, {kRed, kClear, kHalfWhite, kGreen}));
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"text", "This is not a picture.\r\n"},
      {"bitmap signature", "BM" + std::string(60, '\0')},
      {"gif signature", "GIF89a" + std::string(20, '\0')},
      {"truncated png", png.substr(0, png.size() / 2)},
      {"wrong header crc", png.substr(0, 32) + static_cast<char>(png[32] ^ 0x55) + png.substr(33)},
      {"empty file", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(folder / "bad.png", c.bytes);
    EXPECT_THROW(picture.LoadFromFile(PathOf("bad.png")), platform::EPictureError);
    EXPECT_EQ(picture.Width(), 2);
    EXPECT_EQ(picture.Height(), 2);
  }
}

TEST_F(PictureTest, RefusesAbsurdDeclaredSizesBeforeDecoding) {
  const struct {
    std::uint32_t width;
    std::uint32_t height;
  } cases[] = {
      {60000, 60000}, {picture::kMaxPictureSide + 1, 1}, {1, picture::kMaxPictureSide + 1}, {8193, 4096}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    WriteBytes(folder / "huge.png", PngDeclaringSize(c.width, c.height));
    EXPECT_THROW(picture.LoadFromFile(PathOf("huge.png")), platform::EPictureError);
    EXPECT_EQ(picture.Width(), 0);
  }
}

TEST_F(PictureTest, AFileThatCannotBeOpenedIsAnOpenError) {
  EXPECT_THROW(picture.LoadFromFile(PathOf("missing.png")), platform::EFOpenError);
  const HANDLE locked = ::CreateFileW((folder / "splash.png").wstring().c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  EXPECT_THROW(picture.LoadFromFile(PathOf("splash.png")), platform::EFOpenError);
  ::CloseHandle(locked);
  EXPECT_EQ(picture.Width(), 0);
}

} // namespace
