// The status line's and the progress bar's layout, and their blending over the picture.
#include "launcher/splash/SplashOverlay.h"

#include <algorithm>
#include <cstddef>

namespace launcher::splash {

namespace {

std::uint8_t Blend(std::uint8_t over, std::uint8_t under, unsigned coverage) {
  return static_cast<std::uint8_t>((over * coverage + under * (255 - coverage) + 127) / 255);
}

std::size_t Offset(const TPixels& pixels, int x, int y) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.Width) +
          static_cast<std::size_t>(x)) *
         4;
}

} // namespace

// Lengths and scales are small enough (areas of at most 100,000 pixels, scales up to 500 %) for int.
int ScaledLength(int length, int scalePercent) {
  return (length * scalePercent + 50) / 100;
}

TArea PlacedArea(const TArea& area, int scalePercent, int pictureWidth, int pictureHeight) {
  const int left = ScaledLength(area.X, scalePercent);
  const int top = ScaledLength(area.Y, scalePercent);
  const int right = std::min(left + ScaledLength(area.Width, scalePercent), pictureWidth);
  const int bottom = std::min(top + ScaledLength(area.Height, scalePercent), pictureHeight);
  if (left >= right || top >= bottom) {
    return {};
  }
  return {left, top, right - left, bottom - top};
}

TArea StatusArea(const std::optional<TArea>& given, int lineHeight, int scalePercent, int pictureWidth,
                 int pictureHeight) {
  if (given) {
    return PlacedArea(*given, scalePercent, pictureWidth, pictureHeight);
  }
  const int inset = ScaledLength(kStatusInset, scalePercent);
  const TArea line{inset, pictureHeight - inset - lineHeight, pictureWidth - 2 * inset, lineHeight};
  if (line.Empty() || line.Y < 0) {
    return {};
  }
  return line;
}

TArea ProgressArea(const std::optional<TArea>& given, const TArea& status, int scalePercent, int pictureWidth,
                   int pictureHeight) {
  if (given) {
    return PlacedArea(*given, scalePercent, pictureWidth, pictureHeight);
  }
  const int height = ScaledLength(kProgressHeight, scalePercent);
  const TArea bar{status.X, status.Y - ScaledLength(kProgressGap, scalePercent) - height, status.Width,
                  height};
  if (status.Empty() || bar.Y < 0) {
    return {};
  }
  return bar;
}

TArea ProgressFilled(const TArea& bar, int frame, int percent) {
  const TArea inside{bar.X + frame, bar.Y + frame, bar.Width - 2 * frame, bar.Height - 2 * frame};
  if (inside.Empty()) {
    return {};
  }
  const int width = (inside.Width * std::clamp(percent, 0, 100) + 50) / 100;
  return {inside.X, inside.Y, width, inside.Height};
}

void FillArea(TPixels pixels, const TArea& area, TColour colour) {
  for (int y = area.Y; y < area.Y + area.Height; ++y) {
    for (int x = area.X; x < area.X + area.Width; ++x) {
      std::uint8_t* pixel = &pixels.Bytes[Offset(pixels, x, y)];
      pixel[0] = colour.Blue;
      pixel[1] = colour.Green;
      pixel[2] = colour.Red;
      pixel[3] = 255;
    }
  }
}

void DrawProgressBar(TPixels pixels, const TArea& bar, int frame, int percent, TColour colour) {
  const TArea inside{bar.X + frame, bar.Y + frame, bar.Width - 2 * frame, bar.Height - 2 * frame};
  if (inside.Empty()) {
    FillArea(pixels, bar, colour);
    return;
  }
  FillArea(pixels, {bar.X, bar.Y, bar.Width, frame}, colour);
  FillArea(pixels, {bar.X, inside.Y + inside.Height, bar.Width, frame}, colour);
  FillArea(pixels, {bar.X, inside.Y, frame, inside.Height}, colour);
  FillArea(pixels, {inside.X + inside.Width, inside.Y, frame, inside.Height}, colour);
  FillArea(pixels, ProgressFilled(bar, frame, percent), colour);
}

void BlendCoverage(TPixels pixels, const TArea& area, std::span<const std::uint8_t> coverage,
                   TColour colour) {
  std::size_t next = 0;
  for (int y = area.Y; y < area.Y + area.Height; ++y) {
    for (int x = area.X; x < area.X + area.Width; ++x) {
      const unsigned share = coverage[next++];
      if (share == 0) {
        continue;
      }
      std::uint8_t* pixel = &pixels.Bytes[Offset(pixels, x, y)];
      pixel[0] = Blend(colour.Blue, pixel[0], share);
      pixel[1] = Blend(colour.Green, pixel[1], share);
      pixel[2] = Blend(colour.Red, pixel[2], share);
      pixel[3] = Blend(255, pixel[3], share);
    }
  }
}

} // namespace launcher::splash
