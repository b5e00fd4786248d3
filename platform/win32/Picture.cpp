#include "platform/win32/Picture.h"

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/Locale.h"
#include "platform/win32/PngDecoder.h"

namespace platform {

namespace {

// The extension with its dot: the text from the last "." on, unless a separator follows it.
std::u16string ExtensionOf(const std::u16string& fileName) {
  const std::size_t position = fileName.find_last_of(u".\\:");
  return position != std::u16string::npos && fileName[position] == u'.' ? fileName.substr(position)
                                                                        : std::u16string();
}

} // namespace

void TPicture::LoadFromFile(const TFilePath& fileName) {
  const std::u16string extension = ExtensionOf(fileName.Wide());
  if (!LocaleWideEqual(extension, u".png", true)) {
    throw EPictureError("Unknown picture file extension (" + WideToAnsi(extension) + ")");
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
