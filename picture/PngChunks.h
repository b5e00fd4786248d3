// The integrity check of a PNG file's critical chunks.
#pragma once

#include <string_view>

namespace picture {

// True when the bytes begin with the PNG signature and every critical chunk (IHDR, PLTE, IDAT,
// IEND) carries the CRC of its type and data, as the PNG standard requires a decoder to check.
// Chunks after IEND, and a last chunk cut short by the end of the bytes, are left to the decoder;
// CRC errors in ancillary chunks are not fatal.
bool PngCriticalChunksIntact(std::string_view bytes);

} // namespace picture
