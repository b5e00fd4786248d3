#pragma once

#include "platform/FilePath.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <string>

namespace platform {

// The largest picture accepted: no side beyond 16384 pixels and at most 32 Mi pixels (an 8K display
// is 31.6 Mi), so that a file declaring absurd dimensions fails at once instead of exhausting memory.
inline constexpr unsigned kMaxPictureSide = 16384;
inline constexpr unsigned long long kMaxPicturePixels = 32ull * 1024 * 1024;

struct TDecodedPicture {
  TUniqueBitmap Bitmap;
  int Width = 0;
  int Height = 0;
};

// Decodes a PNG file with the system's own PNG decoder into a 32-bit top-down bitmap, its
// transparent and translucent pixels blended over the background colour. Content that is not a PNG
// picture fails whatever the file's name, and so does a critical chunk with a wrong CRC, which the
// system's decoder would let pass. Throws EFOpenError when the file cannot be opened and
// EPictureError when it cannot be decoded. Needs COM on the calling thread.
TDecodedPicture DecodePngFile(const TFilePath& fileName, COLORREF background);

} // namespace platform
