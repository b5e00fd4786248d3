// A record of what zlib's inflate produces for the decoder under test.
#pragma once

#include <cstdint>

namespace inflaterecord {

// The bytes zlib's inflate has produced for the code under test since the last reset. The test
// program links with --wrap=inflate, so that every call of the decoder's goes through the recorder.
std::uint64_t BytesInflated();
void Reset();

} // namespace inflaterecord
