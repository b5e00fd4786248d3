// Where the status line and the progress bar lie on the splash picture, and how they are laid over
// its pixels: the layout and the blending, apart from the system's drawing of text.
#pragma once

#include "launcher/start/SplashSettings.h"

#include <cstdint>
#include <optional>
#include <span>

namespace launcher::splash {

using start::TArea;
using start::TColour;

// How far in from the picture's edges the status line lies by default, how high the bar is and how
// far above the line, all in pixels of splash.png, scaled with the picture.
inline constexpr int kStatusInset = 8;
inline constexpr int kProgressHeight = 6;
inline constexpr int kProgressGap = 4;

// A length in pixels of splash.png in pixels of a picture drawn at the given scale in percent.
int ScaledLength(int length, int scalePercent);

// The area of the settings at the picture's scale, within the picture (empty where none of it lies
// within).
TArea PlacedArea(const TArea& area, int scalePercent, int pictureWidth, int pictureHeight);

// The status line's area: the one the settings give, else one line of the given height along the
// picture's lower edge, kStatusInset in from the left, right and lower edges.
TArea StatusArea(const std::optional<TArea>& given, int lineHeight, int scalePercent, int pictureWidth,
                 int pictureHeight);

// The progress bar's area: the one the settings give, else a bar as wide as the status line just
// above it.
TArea ProgressArea(const std::optional<TArea>& given, const TArea& status, int scalePercent, int pictureWidth,
                   int pictureHeight);

// The bar's filled part at a percentage (0 to 100) within its frame of the given width.
TArea ProgressFilled(const TArea& bar, int frame, int percent);

// 32-bit pixels of a picture (blue, green, red, alpha, premultiplied), rows from the top.
struct TPixels {
  std::span<std::uint8_t> Bytes;
  int Width = 0;
  int Height = 0;
};

// The area (within the picture) filled with the colour, opaque.
void FillArea(TPixels pixels, const TArea& area, TColour colour);

// The bar in the colour: its frame of the given width, and within it the part filled at the percentage.
void DrawProgressBar(TPixels pixels, const TArea& bar, int frame, int percent, TColour colour);

// The colour laid over the area where the coverage says, as premultiplied blending ("over") does: a
// coverage of 255 is the colour, opaque; 0 leaves the pixel; between, the colour shares the pixel with
// what was there, its alpha included. The coverage holds one byte for each pixel of the area, rows
// from the top; the area lies within the picture.
void BlendCoverage(TPixels pixels, const TArea& area, std::span<const std::uint8_t> coverage, TColour colour);

} // namespace launcher::splash
