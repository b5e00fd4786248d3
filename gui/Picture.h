// A picture as the image control shows it: a PNG file decoded into a top-down bitmap.
#pragma once

#include "platform/FilePath.h"
#include "platform/win32/Handles.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace gui {

// How a picture's transparent and translucent pixels are kept: laid over the button-face colour,
// every pixel then opaque; or premultiplied with their alpha, for a layered window.
enum TPictureAlpha { paOverButtonFace, paPremultiplied };

// A decoded picture: a bitmap ready to draw, its size in pixels and the bitmap's pixels (blue,
// green, red, alpha; rows from the top).
struct TPictureBitmap {
  platform::TUniqueBitmap Bitmap;
  int Width = 0;
  int Height = 0;
  TPictureAlpha Alpha = paOverButtonFace;
  std::span<std::uint8_t> Pixels;
};

// A 32-bit top-down DIB section that GDI draws as it is, made without a device context, and its
// pixels; empty (bits null) where the system refuses it.
platform::TUniqueBitmap TopDownBitmap(std::uint32_t width, std::uint32_t height, void*& bits);

// Reads and decodes a picture file (see TPicture::LoadFromFile). Safe on any thread: the bitmap is a
// DIB section made without a device context, and GDI objects belong to the process. The file's bytes
// read, before they are decoded, read is run (it must not throw).
TPictureBitmap ReadPictureFile(const platform::TFilePath& fileName, TPictureAlpha alpha = paOverButtonFace,
                               const std::function<void()>& read = {});

// Lays a premultiplied picture over the button-face colour in place, giving the very pixels
// ReadPictureFile gives over it.
void LayOverButtonFace(TPictureBitmap& picture);

// A picture loaded from a file, kept as a bitmap ready to draw. The decoder is chosen by the file
// name's extension; PNG ("Portable Network Graphics") is the one registered. Transparent and
// translucent pixels are blended over the button-face colour, the background of every form here.
class TPicture {
public:
  // Throws EPictureError for an unknown extension or content the decoder refuses, EFOpenError for a
  // file that cannot be opened; the earlier content stays then.
  void LoadFromFile(const platform::TFilePath& fileName);
  // Takes a picture read before.
  void Assign(TPictureBitmap picture);

  // The size in pixels; 0 with no picture.
  int Width() const { return FPicture.Width; }
  int Height() const { return FPicture.Height; }
  HBITMAP Bitmap() const { return FPicture.Bitmap.get(); }
  // The picture's own pixels, to draw over in place; a change shows once the form is invalidated or
  // given the picture again (TForm::SetLayeredPicture).
  TPictureBitmap& Content() { return FPicture; }

  std::function<void()> OnChange;

private:
  TPictureBitmap FPicture;
};

} // namespace gui
