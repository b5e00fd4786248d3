#include "launcher/splash/SplashOverlay.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

using namespace launcher::splash;

namespace launcher::start {
void PrintTo(const TArea& area, std::ostream* out) {
  *out << "{" << area.X << ", " << area.Y << ", " << area.Width << ", " << area.Height << "}";
}
} // namespace launcher::start

namespace {

TEST(SplashOverlay, TheStatusLiesAlongTheLowerEdgeByDefaultAtThePicturesScale) {
  const struct {
    const char* name;
    std::optional<TArea> given;
    int lineHeight;
    int scale;
    int width;
    int height;
    TArea area;
  } cases[] = {
      {"by default", std::nullopt, 13, 100, 400, 300, {8, 279, 384, 13}},
      {"by default at 150 %", std::nullopt, 20, 150, 600, 450, {12, 418, 576, 20}},
      {"by default at 200 %", std::nullopt, 26, 200, 800, 600, {16, 558, 768, 26}},
      {"a picture too small for the line", std::nullopt, 13, 100, 15, 100, {}},
      {"a picture too low for the line", std::nullopt, 13, 100, 400, 20, {}},
      {"given", TArea{20, 10, 200, 30}, 13, 100, 400, 300, {20, 10, 200, 30}},
      {"given, scaled", TArea{20, 10, 200, 30}, 13, 150, 600, 450, {30, 15, 300, 45}},
      {"given, cut at the picture's edges",
       TArea{300, 250, 200, 100},
       13,
       100,
       400,
       300,
       {300, 250, 100, 50}},
      {"given, beyond the picture", TArea{400, 10, 20, 20}, 13, 100, 400, 300, {}},
      {"given, far beyond", TArea{100000, 100000, 100000, 100000}, 13, 500, 400, 300, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StatusArea(c.given, c.lineHeight, c.scale, c.width, c.height), c.area);
  }
}

TEST(SplashOverlay, TheBarLiesAboveTheStatusByDefaultAndFillsByItsPercentage) {
  const TArea line{8, 279, 384, 13};
  EXPECT_EQ(ProgressArea(std::nullopt, line, 100, 400, 300), (TArea{8, 269, 384, 6}));
  EXPECT_EQ(ProgressArea(std::nullopt, TArea{16, 568, 768, 26}, 200, 800, 600), (TArea{16, 548, 768, 12}));
  EXPECT_EQ(ProgressArea(std::nullopt, TArea{}, 100, 400, 300), TArea{}) << "no line, no bar";
  EXPECT_EQ(ProgressArea(std::nullopt, TArea{0, 3, 40, 13}, 100, 40, 16), TArea{})
      << "no room above the line";
  EXPECT_EQ(ProgressArea(TArea{10, 20, 100, 8}, line, 200, 400, 300), (TArea{20, 40, 200, 16}));

  const TArea bar{10, 20, 102, 8};
  const struct {
    int percent;
    int width;
  } fills[] = {{0, 0}, {1, 1}, {50, 50}, {99, 99}, {100, 100}, {-5, 0}, {250, 100}};
  for (const auto& f : fills) {
    SCOPED_TRACE(f.percent);
    EXPECT_EQ(ProgressFilled(bar, 1, f.percent), (TArea{11, 21, f.width, 6}));
  }
  EXPECT_TRUE(ProgressFilled(TArea{0, 0, 2, 2}, 1, 100).Empty()) << "no room inside the frame";
}

// Premultiplied blending: full coverage is the colour, opaque; none leaves the pixel; half shares it,
// alpha included, so that over a clear pixel the text's edge is half transparent, not a dark fringe.
TEST(SplashOverlay, CoverageBlendsTheColourOverPremultipliedPixels) {
  std::vector<std::uint8_t> bytes = {
      0,   0,   0,   0,   // clear
      100, 100, 100, 255, // opaque grey
      0,   0,   64,  128, // half-transparent red, premultiplied
      10,  20,  30,  255, // left alone
  };
  const TPixels pixels{bytes, 4, 1};
  const std::array<std::uint8_t, 3> coverage{128, 255, 128};
  BlendCoverage(pixels, {0, 0, 3, 1}, coverage, TColour{255, 0, 0});
  EXPECT_EQ(bytes,
            (std::vector<std::uint8_t>{0, 0, 128, 128, 0, 0, 255, 255, 0, 0, 160, 192, 10, 20, 30, 255}));

  std::vector<std::uint8_t> kept = {1, 2, 3, 4};
  BlendCoverage({kept, 1, 1}, {0, 0, 1, 1}, std::array<std::uint8_t, 1>{0}, TColour{255, 255, 255});
  EXPECT_EQ(kept, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST(SplashOverlay, TheBarIsItsFrameAndItsFilledPartOpaqueInItsColour) {
  constexpr int kWidth = 6;
  constexpr int kHeight = 4;
  std::vector<std::uint8_t> bytes(kWidth * kHeight * 4, 0);
  DrawProgressBar({bytes, kWidth, kHeight}, {0, 0, kWidth, kHeight}, 1, 50, TColour{1, 2, 3});
  std::string shown;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t* pixel = &bytes[(y * kWidth + x) * 4];
      shown += pixel[3] == 0
                   ? '.'
                   : (pixel[0] == 3 && pixel[1] == 2 && pixel[2] == 1 && pixel[3] == 255 ? '#' : '?');
    }
    shown += '\n';
  }
  EXPECT_EQ(shown, "######\n###..#\n###..#\n######\n");
}

} // namespace
