// One line of text in the system's message font, drawn as a coverage mask to lay over any picture.
#pragma once

#include "platform/win32/Handles.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace gui {

// The system's message font (the one its message boxes use) at a density, smoothed in grey: its
// coverage is one figure for each pixel, the same in every channel, so it can be laid over a picture
// with its alpha in any colour. Nothing (no handle) where the system makes no font.
class TMessageFont {
public:
  explicit TMessageFont(int pixelsPerInch);

  HFONT Handle() const { return FFont.get(); }
  bool Valid() const { return FFont.Valid(); }
  // The height of one line in pixels.
  int LineHeight() const { return FLineHeight; }

private:
  platform::TUniqueFont FFont;
  int FLineHeight = 0;
};

// The text on one line in a box of the given size, from its left edge and centred in its height, cut
// with an ellipsis where it is too long: for each pixel of the box, rows from the top, how much of it
// the text covers (0 to 255). Empty where the system cannot draw it.
std::vector<std::uint8_t> TextLineCoverage(const TMessageFont& font, std::u16string_view text, int width,
                                           int height);

} // namespace gui
