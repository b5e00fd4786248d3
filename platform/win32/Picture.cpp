#include "platform/win32/Picture.h"

#include "platform/Errors.h"
#include "platform/FileContents.h"
#include "platform/FileName.h"
#include "platform/Locale.h"
#include "platform/PngDecoder.h"
#include "platform/win32/StartupTrace.h"

namespace platform {

namespace {

// The extension with its dot: the text from the last "." on, unless a separator follows it.
std::string ExtensionOf(const std::string& fileName) {
  const std::size_t position = LastDelimiter(".\\:", fileName);
  return position != 0 && fileName[position - 1] == '.' ? fileName.substr(position - 1) : std::string();
}

// A 32-bit top-down bitmap that GDI draws as it is.
TUniqueBitmap CreateTopDownBitmap(const std::string& fileName, std::uint32_t width, std::uint32_t height,
                                  void*& bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  TUniqueBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || bits == nullptr) {
    throw EPictureError("Not enough memory for the picture \"" + fileName + "\"");
  }
  return bitmap;
}

} // namespace

void TPicture::LoadFromFile(const std::string& fileName) {
  const std::string extension = ExtensionOf(fileName);
  if (!LocaleBytesEqual(extension, ".png", true)) {
    throw EPictureError("Unknown picture file extension (" + extension + ")");
  }
  const std::string bytes = LoadFileBytes(fileName);
  StartupMark(ssPictureRead);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  TUniqueBitmap bitmap;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  try {
    DecodePng(bytes, {GetRValue(face), GetGValue(face), GetBValue(face)},
              [&](std::uint32_t pictureWidth, std::uint32_t pictureHeight) {
                void* bits = nullptr;
                bitmap = CreateTopDownBitmap(fileName, pictureWidth, pictureHeight, bits);
                width = pictureWidth;
                height = pictureHeight;
                return static_cast<std::uint8_t*>(bits);
              });
  } catch (const EPngError& error) {
    if (error.TooLarge()) {
      throw EPictureError("The picture \"" + fileName + "\" is too large or empty (" +
                          std::to_string(error.Width()) + " x " + std::to_string(error.Height()) +
                          " pixels)");
    }
    throw EPictureError("The picture \"" + fileName + "\" is not a valid PNG image");
  }
  FBitmap = std::move(bitmap);
  FWidth = static_cast<int>(width);
  FHeight = static_cast<int>(height);
  if (OnChange) {
    OnChange();
  }
}

} // namespace platform
