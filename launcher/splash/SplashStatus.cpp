// The status line and progress bar drawn over the picture's pixels.
#include "launcher/splash/SplashStatus.h"

#include "launcher/splash/SplashOverlay.h"
#include "platform/Errors.h"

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
  TArea line;
  try {
    if (!FFont) {
      FFont.emplace(ScaledLength(kDesignPixelsPerInch, scalePercent));
    }
    line = StatusArea(FStatusArea, FFont->LineHeight(), scalePercent, picture.Width, picture.Height);
    if (!FStatus.empty() && !line.Empty()) {
      BlendCoverage(pixels, line, gui::TextLineCoverage(*FFont, FStatus, line.Width, line.Height),
                    FStatusColour);
    }
  } catch (const platform::EOutOfResources&) {
    // A program's words are no reason for an error box: the splash shows on without them.
    std::ranges::copy(FUnder, picture.Pixels.begin());
    return false;
  }
  const TArea bar = ProgressArea(FProgressArea, line, scalePercent, picture.Width, picture.Height);
  if (FProgress != kProgressHidden && !bar.Empty()) {
    // A frame of one pixel at 100 %.
    DrawProgressBar(pixels, bar, std::max(1, ScaledLength(1, scalePercent)), FProgress, FProgressColour);
  }
  return true;
}

} // namespace launcher::splash
