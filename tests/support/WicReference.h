// A picture as the system's own PNG decoder shows it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testfiles {

// A picture as the system's own PNG decoder (WIC) shows it, the reference the launcher's decoder is
// held to: the same critical-chunk CRC check and size limits in front, then WIC's PNG decoder,
// its conversion to premultiplied 32-bit pixels and the blend over the background.
struct ReferencePicture {
  bool decoded = false;
  bool tooLarge = false;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels; // blue, green, red, 255; rows from the top
};

// Needs COM on the calling thread.
ReferencePicture DecodeWithWic(std::string_view bytes, COLORREF background);

// The same picture as WIC's premultiplied format holds it (GUID_WICPixelFormat32bppPBGRA): blue,
// green and red multiplied by the alpha, then the alpha; nothing laid over any background.
ReferencePicture DecodeWithWicPremultiplied(std::string_view bytes);

} // namespace testfiles
