// The recorder behind every call of zlib's inflate in the decoder tests: the bytes each call produced.
#include "InflateRecord.h"

#include <zlib.h>

namespace inflaterecord {

namespace {

std::uint64_t inflated = 0;

} // namespace

std::uint64_t BytesInflated() {
  return inflated;
}

void Reset() {
  inflated = 0;
}

} // namespace inflaterecord

// The linker sends the calls to inflate here and names zlib's own __real_inflate.
extern "C" int __real_inflate(z_streamp stream, int flush);

extern "C" int __wrap_inflate(z_streamp stream, int flush) {
  const uInt room = stream->avail_out;
  const int result = __real_inflate(stream, flush);
  inflaterecord::inflated += room - stream->avail_out;
  return result;
}
