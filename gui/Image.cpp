// The image control's painting.
#include "gui/Image.h"

#include <algorithm>

namespace gui {

TImage::TImage(TForm& owner) : FOwner(owner) {
  FPicture.OnChange = [this] { FOwner.Invalidate(); };
  FOwner.InsertControl(*this);
}

TImage::~TImage() {
  FOwner.RemoveControl(*this);
}

void TImage::Paint(HDC dc, const RECT& clientRect) const {
  const int width = std::min<int>(FPicture.Width(), clientRect.right);
  const int height = std::min<int>(FPicture.Height(), clientRect.bottom);
  if (width > 0 && height > 0) {
    const platform::TUniqueMemoryDc memory(::CreateCompatibleDC(dc));
    const platform::TSelection selection(memory.get(), FPicture.Bitmap());
    ::BitBlt(dc, 0, 0, width, height, memory.get(), 0, 0, SRCCOPY);
  }
  // The background around the picture, without drawing twice over any pixel.
  const HBRUSH background = ::GetSysColorBrush(COLOR_BTNFACE);
  const RECT right{std::max(width, 0), 0, clientRect.right, clientRect.bottom};
  const RECT below{0, std::max(height, 0), std::max(width, 0), clientRect.bottom};
  ::FillRect(dc, &right, background);
  ::FillRect(dc, &below, background);
}

} // namespace gui
