// png_bomb_bench [RUNS]: decodes, in turn, a plain 1 x 1 picture and one whose image data goes on to
// inflate 1 GiB after its row (a file of 1 MiB), and checks the CRCs of that file's chunks alone, which
// every decoding does first; prints the median time of each and the bomb's ratios to the others.
#include "picture/PngChunks.h"
#include "picture/PngDecoder.h"

#include "PngCorpus.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double DecodeMilliseconds(const std::string& file) {
  std::array<std::uint8_t, 4> pixel{};
  const auto start = std::chrono::steady_clock::now();
  picture::DecodePng(file, {0, 0, 0}, [&](std::uint32_t, std::uint32_t) { return pixel.data(); });
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 101;
  const std::string bomb = testfiles::InflateBombPng(128, 1024);
  const std::string plain = testfiles::InflateBombPng(128, 0);
  std::vector<double> bombTimes;
  std::vector<double> plainTimes;
  std::vector<double> crcTimes;
  const auto checkCrcs = [&] {
    const auto start = std::chrono::steady_clock::now();
    if (!picture::PngCriticalChunksIntact(bomb)) {
      std::abort();
    }
    crcTimes.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  };
  for (int run = 0; run < runs; ++run) {
    // The order turns every other run.
    if (run % 2 == 0) {
      plainTimes.push_back(DecodeMilliseconds(plain));
      bombTimes.push_back(DecodeMilliseconds(bomb));
      checkCrcs();
    } else {
      checkCrcs();
      bombTimes.push_back(DecodeMilliseconds(bomb));
      plainTimes.push_back(DecodeMilliseconds(plain));
    }
  }
  const double bombMedian = Median(bombTimes);
  const double plainMedian = Median(plainTimes);
  const double crcMedian = Median(crcTimes);
  std::printf("%d runs, medians: 1 x 1 picture %.4f ms; the same with 1 GiB of image data after its row "
              "(%zu bytes) %.4f ms, %.0fx; its chunks' CRCs alone %.4f ms: the bomb %.2fx of them\n",
              runs, plainMedian, bomb.size(), bombMedian, bombMedian / plainMedian, crcMedian,
              bombMedian / crcMedian);
  return 0;
}
