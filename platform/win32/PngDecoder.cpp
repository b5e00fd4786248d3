#include "platform/win32/PngDecoder.h"

#include "platform/Errors.h"
#include "platform/FileContents.h"
#include "platform/PngChunks.h"
#include "platform/win32/StartupTrace.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <cstdint>

namespace platform {

namespace {

using Microsoft::WRL::ComPtr;

class TPngDecoding {
public:
  // The file is read once, whole; the decoder works on the bytes in memory.
  explicit TPngDecoding(const TFilePath& fileName)
      : FFileName(fileName.Ansi()), FBytes(LoadFileBytes(fileName)) {}

  TDecodedPicture Decode(COLORREF background) {
    // Through COM the codecs load from the system's own folders, never from beside the executable.
    ComPtr<IWICImagingFactory> factory;
    CheckAvailable(
        ::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)));
    StartupMark(ssFactoryReady);
    const ComPtr<IWICBitmapSource> source = OpenFrame(*factory.Get());

    UINT width = 0;
    UINT height = 0;
    Check(source->GetSize(&width, &height));
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        static_cast<unsigned long long>(width) * height > kMaxPicturePixels) {
      throw EPictureError("The picture \"" + FFileName + "\" is too large or empty (" +
                          std::to_string(width) + " x " + std::to_string(height) + " pixels)");
    }

    ComPtr<IWICFormatConverter> converter;
    Check(factory->CreateFormatConverter(&converter));
    Check(converter->Initialize(source.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr,
                                0.0, WICBitmapPaletteTypeCustom));

    TDecodedPicture picture{nullptr, static_cast<int>(width), static_cast<int>(height)};
    void* bits = nullptr;
    picture.Bitmap = CreateTopDownBitmap(picture.Width, picture.Height, bits);
    const UINT stride = width * 4;
    Check(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)));
    BlendOver(static_cast<std::uint8_t*>(bits), std::size_t{stride} * height, background);
    return picture;
  }

private:
  ComPtr<IWICBitmapSource> OpenFrame(IWICImagingFactory& factory) {
    if (!PngCriticalChunksIntact(FBytes) || FBytes.size() > MAXDWORD) {
      throw NotAValidImage();
    }
    ComPtr<IWICStream> stream;
    Check(factory.CreateStream(&stream));
    Check(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(FBytes.data()),
                                       static_cast<DWORD>(FBytes.size())));
    // The PNG decoder by name, not whichever decoder the content would pick.
    ComPtr<IWICBitmapDecoder> decoder;
    CheckAvailable(
        ::CoCreateInstance(CLSID_WICPngDecoder, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&decoder)));
    StartupMark(ssDecoderReady);
    Check(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand));
    ComPtr<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, &frame));
    return frame;
  }

  TUniqueBitmap CreateTopDownBitmap(int width, int height, void*& bits) const {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    TUniqueBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || bits == nullptr) {
      throw EPictureError("Not enough memory for the picture \"" + FFileName + "\"");
    }
    return bitmap;
  }

  // Premultiplied pixels over an opaque background: each channel gains the background's share that
  // the pixel's alpha leaves uncovered.
  static void BlendOver(std::uint8_t* pixels, std::size_t size, COLORREF background) {
    const std::uint8_t backgroundBgr[3] = {GetBValue(background), GetGValue(background),
                                           GetRValue(background)};
    for (std::size_t i = 0; i < size; i += 4) {
      const unsigned uncovered = 255u - pixels[i + 3];
      for (std::size_t channel = 0; channel < 3; ++channel) {
        const unsigned blended = pixels[i + channel] + (backgroundBgr[channel] * uncovered + 127u) / 255u;
        pixels[i + channel] = static_cast<std::uint8_t>(blended > 255u ? 255u : blended);
      }
      pixels[i + 3] = 255;
    }
  }

  static void CheckAvailable(HRESULT result) {
    if (FAILED(result)) {
      throw EPictureError("The system's PNG decoder is not available");
    }
  }

  EPictureError NotAValidImage() const {
    return EPictureError("The picture \"" + FFileName + "\" is not a valid PNG image");
  }

  void Check(HRESULT result) const {
    if (FAILED(result)) {
      throw NotAValidImage();
    }
  }

  const std::string FFileName;
  std::string FBytes;
};

} // namespace

TDecodedPicture DecodePngFile(const TFilePath& fileName, COLORREF background) {
  return TPngDecoding(fileName).Decode(background);
}

} // namespace platform
