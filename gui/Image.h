// The image control: a picture shown in a form's client area.
#pragma once

#include "gui/Form.h"
#include "gui/Picture.h"

namespace gui {

// Draws its picture unscaled from the top-left corner of the form's client area; the rest of the
// area shows the button-face colour.
class TImage : public TGraphicControl {
public:
  explicit TImage(TForm& owner);
  ~TImage();
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  TPicture& Picture() { return FPicture; }

  void Paint(HDC dc, const RECT& clientRect) const override;

private:
  TForm& FOwner;
  TPicture FPicture;
};

} // namespace gui
