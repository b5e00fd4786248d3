// The program's status line and progress bar, drawn over the splash picture.
#pragma once

#include "gui/Picture.h"
#include "gui/TextLine.h"
#include "launcher/splash/SplashMessage.h"
#include "launcher/start/SplashSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace launcher::splash {

// What the program last said, and its drawing over the picture in the settings' areas and colours.
// Nothing is made (no font, no copy of the picture) until the program says something.
class TSplashStatus {
public:
  void Configure(const start::TSplashSettings& settings);

  // True when what is to be drawn changes.
  bool SetStatus(const std::u16string& text);
  bool SetProgress(int percent);
  // Something to draw.
  bool Shows() const { return !FStatus.empty() || FProgress != kProgressHidden; }

  // Draws the line and the bar over the picture, drawn for the given scale in percent, in place: the
  // picture's own pixels are kept the first time, and each later drawing starts from them. False, the
  // picture as it was, where the system could not draw the text (no font, no memory for its mask).
  bool DrawOver(gui::TPictureBitmap& picture, int scalePercent);

private:
  std::optional<start::TArea> FStatusArea;
  std::optional<start::TArea> FProgressArea;
  start::TColour FStatusColour;
  start::TColour FProgressColour;
  std::u16string FStatus;
  int FProgress = kProgressHidden;
  // The picture as it was before anything was drawn over it.
  std::vector<std::uint8_t> FUnder;
  std::optional<gui::TMessageFont> FFont;
};

} // namespace launcher::splash
