// Pictures decoded through WIC, the reference for the launcher's decoder.
#include "WicReference.h"

#include "picture/PngChunks.h"
#include "picture/PngDecoder.h"

#include <wincodec.h>
#include <wrl/client.h>

namespace testfiles {

namespace {

using Microsoft::WRL::ComPtr;

void BlendOver(std::vector<std::uint8_t>& pixels, COLORREF background) {
  const std::uint8_t backgroundBgr[3] = {GetBValue(background), GetGValue(background), GetRValue(background)};
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    const unsigned uncovered = 255u - pixels[i + 3];
    for (std::size_t channel = 0; channel < 3; ++channel) {
      const unsigned blended = pixels[i + channel] + (backgroundBgr[channel] * uncovered + 127u) / 255u;
      pixels[i + channel] = static_cast<std::uint8_t>(blended > 255u ? 255u : blended);
    }
    pixels[i + 3] = 255;
  }
}

} // namespace

ReferencePicture DecodeWithWic(std::string_view bytes, COLORREF background) {
  ReferencePicture picture = DecodeWithWicPremultiplied(bytes);
  BlendOver(picture.pixels, background);
  return picture;
}

ReferencePicture DecodeWithWicPremultiplied(std::string_view bytes) {
  ReferencePicture picture;
  if (!picture::PngCriticalChunksIntact(bytes) || bytes.size() > MAXDWORD) {
    return picture;
  }
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  std::string copy(bytes);
  if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&factory))) ||
      FAILED(factory->CreateStream(&stream)) ||
      FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(copy.data()),
                                          static_cast<DWORD>(copy.size()))) ||
      FAILED(
          ::CoCreateInstance(CLSID_WICPngDecoder, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&decoder))) ||
      FAILED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand)) ||
      FAILED(decoder->GetFrame(0, &frame))) {
    return picture;
  }
  UINT width = 0;
  UINT height = 0;
  if (FAILED(frame->GetSize(&width, &height))) {
    return picture;
  }
  if (width == 0 || height == 0 || width > picture::kMaxPictureSide || height > picture::kMaxPictureSide ||
      std::uint64_t{width} * height > picture::kMaxPicturePixels) {
    picture.tooLarge = true;
    return picture;
  }
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(&converter)) ||
      FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                   nullptr, 0.0, WICBitmapPaletteTypeCustom))) {
    return picture;
  }
  std::vector<std::uint8_t> pixels(std::size_t{width} * height * 4);
  if (FAILED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.size()), pixels.data()))) {
    return picture;
  }
  picture.decoded = true;
  picture.width = width;
  picture.height = height;
  picture.pixels = std::move(pixels);
  return picture;
}

} // namespace testfiles
