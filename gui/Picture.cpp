// A picture file read and decoded into a bitmap, for the image control.
#include "gui/Picture.h"

#include "picture/PngDecoder.h"
#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/FileContents.h"
#include "platform/Locale.h"

namespace gui {

namespace {

// The extension with its dot: the text from the last "." on, unless a separator follows it.
std::u16string ExtensionOf(const std::u16string& fileName) {
  const std::size_t position = fileName.find_last_of(u".\\:");
  return position != std::u16string::npos && fileName[position] == u'.' ? fileName.substr(position)
                                                                        : std::u16string();
}

platform::TUniqueBitmap CreateTopDownBitmap(const std::u16string& shownName, std::uint32_t width,
                                            std::uint32_t height, void*& bits) {
  platform::TUniqueBitmap bitmap = TopDownBitmap(width, height, bits);
  if (!bitmap) {
    throw platform::EPictureError(
        platform::TMessage{platform::TMessageId::PictureNoMemory, {{u"file", shownName}}});
  }
  return bitmap;
}

picture::TRgb ButtonFace() {
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  return {GetRValue(face), GetGValue(face), GetBValue(face)};
}

} // namespace

platform::TUniqueBitmap TopDownBitmap(std::uint32_t width, std::uint32_t height, void*& bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  bits = nullptr;
  platform::TUniqueBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (bits == nullptr) {
    bitmap.reset();
  }
  return bitmap;
}

TPictureBitmap ReadPictureFile(const platform::TFilePath& fileName, TPictureAlpha alpha,
                               const std::function<void()>& read) {
  const std::u16string extension = ExtensionOf(fileName.Wide());
  if (!platform::LocaleWideEqual(extension, u".png", true)) {
    throw platform::EPictureError(
        platform::TMessage{platform::TMessageId::PictureExtensionUnknown, {{u"extension", extension}}});
  }
  const std::string bytes = platform::LoadFileBytes(fileName);
  const std::u16string shownName = fileName.Wide();
  if (read) {
    read();
  }
  platform::TUniqueBitmap bitmap;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t* pixels = nullptr;
  const auto allocate = [&](std::uint32_t pictureWidth, std::uint32_t pictureHeight) {
    void* bits = nullptr;
    bitmap = CreateTopDownBitmap(shownName, pictureWidth, pictureHeight, bits);
    width = pictureWidth;
    height = pictureHeight;
    pixels = static_cast<std::uint8_t*>(bits);
    return pixels;
  };
  try {
    if (alpha == paPremultiplied) {
      picture::DecodePngPremultiplied(bytes, allocate);
    } else {
      picture::DecodePng(bytes, ButtonFace(), allocate);
    }
  } catch (const picture::EPngError& error) {
    if (error.TooLarge()) {
      throw platform::EPictureError(
          platform::TMessage{platform::TMessageId::PictureTooLarge,
                             {{u"file", shownName},
                              {u"width", platform::AnsiToWide(std::to_string(error.Width()))},
                              {u"height", platform::AnsiToWide(std::to_string(error.Height()))}}});
    }
    throw platform::EPictureError(
        platform::TMessage{platform::TMessageId::PictureNotPng, {{u"file", shownName}}});
  }
  return {std::move(bitmap), static_cast<int>(width), static_cast<int>(height), alpha,
          std::span(pixels, std::size_t{width} * height * 4)};
}

void LayOverButtonFace(TPictureBitmap& picture) {
  if (picture.Alpha == paPremultiplied) {
    picture::LayOverBackground(picture.Pixels, ButtonFace());
    picture.Alpha = paOverButtonFace;
  }
}

void TPicture::LoadFromFile(const platform::TFilePath& fileName) {
  Assign(ReadPictureFile(fileName));
}

void TPicture::Assign(TPictureBitmap picture) {
  FPicture = std::move(picture);
  if (OnChange) {
    OnChange();
  }
}

} // namespace gui
