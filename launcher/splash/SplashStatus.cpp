// The status line and progress bar drawn over the picture's pixels.
#include "launcher/splash/SplashStatus.h"

#include "launcher/splash/SplashOverlay.h"

#include <algorithm>
#include <utility>

namespace launcher::splash {

namespace {

constexpr int kDesignPixelsPerInch = 96;

} // namespace

void TSplashStatus::Configure(const start::TSplashSettings& settings) {
  FStatusArea = settings.StatusArea;
  FProgressArea = settings.ProgressArea;
  FStatusColour = settings.StatusColour;
  FProgressColour = settings.ProgressColour;
}

bool TSplashStatus::SetStatus(const std::u16string& text) {
  return std::exchange(FStatus, text) != text;
}

bool TSplashStatus::SetProgress(int percent) {
  return std::exchange(FProgress, percent) != percent;
}

bool TSplashStatus::DrawOver(gui::TPictureBitmap& picture, int scalePercent) {
  if (FUnder.empty()) {
    FUnder.assign(picture.Pixels.begin(), picture.Pixels.end());
  } else {
    std::ranges::copy(FUnder, picture.Pixels.begin());
  }
  const TPixels pixels{picture.Pixels, picture.Width, picture.Height};
  if (!FFont) {
    FFont.emplace(ScaledLength(kDesignPixelsPerInch, scalePercent));
  }
  const TArea line =
      StatusArea(FStatusArea, FFont->LineHeight(), scalePercent, picture.Width, picture.Height);
  // Without a font there is no line to draw in: the status is not drawn, and said so.
  if (!FStatus.empty() && (!line.Empty() || !FFont->Valid())) {
    const std::vector<std::uint8_t> coverage =
        gui::TextLineCoverage(*FFont, FStatus, line.Width, line.Height);
    // A program's words are no reason for an error box: the splash shows on without them.
    if (coverage.empty()) {
      std::ranges::copy(FUnder, picture.Pixels.begin());
      return false;
    }
    BlendCoverage(pixels, line, coverage, FStatusColour);
  }
  const TArea bar = ProgressArea(FProgressArea, line, scalePercent, picture.Width, picture.Height);
  if (FProgress != kProgressHidden && !bar.Empty()) {
    // A frame of one pixel at 100 %.
    DrawProgressBar(pixels, bar, std::max(1, ScaledLength(1, scalePercent)), FProgress, FProgressColour);
  }
  return true;
}

} // namespace launcher::splash
