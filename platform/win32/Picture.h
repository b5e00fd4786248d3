#pragma once

#include "platform/FilePath.h"
#include "platform/win32/Handles.h"

#include <functional>
#include <string>

namespace platform {

// A picture loaded from a file, kept as a bitmap ready to draw. The decoder is chosen by the file
// name's extension; PNG ("Portable Network Graphics") is the one registered. Transparent and
// translucent pixels are blended over the button-face colour, the background of every form here.
class TPicture {
public:
  // Throws EPictureError for an unknown extension or content the decoder refuses, EFOpenError for a
  // file that cannot be opened; the earlier content stays then.
  void LoadFromFile(const TFilePath& fileName);

  // The size in pixels; 0 with no picture.
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  HBITMAP Bitmap() const { return FBitmap.get(); }

  std::function<void()> OnChange;

private:
  TUniqueBitmap FBitmap;
  int FWidth = 0;
  int FHeight = 0;
};

} // namespace platform
