#include "platform/win32/Picture.h"

#include "platform/Errors.h"
#include "platform/FileName.h"
#include "platform/Locale.h"
#include "platform/win32/PngDecoder.h"

namespace platform {

namespace {

// The extension with its dot: the text from the last "." on, unless a separator follows it.
std::string ExtensionOf(const std::string& fileName) {
  const std::size_t position = LastDelimiter(".\\:", fileName);
  return position != 0 && fileName[position - 1] == '.' ? fileName.substr(position - 1) : std::string();
}

} // namespace

void TPicture::LoadFromFile(const std::string& fileName) {
  const std::string extension = ExtensionOf(fileName);
  if (!LocaleBytesEqual(extension, ".png", true)) {
    throw EPictureError("Unknown picture file extension (" + extension + ")");
  }
  TDecodedPicture picture = DecodePngFile(fileName, ::GetSysColor(COLOR_BTNFACE));
  FBitmap = std::move(picture.Bitmap);
  FWidth = picture.Width;
  FHeight = picture.Height;
  if (OnChange) {
    OnChange();
  }
}

} // namespace platform
