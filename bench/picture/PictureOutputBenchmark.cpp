// picture_output_bench PNG [RUNS]: the launcher's two ways to its pixels, on a picture file: decoded
// straight over the background, and decoded premultiplied then laid over the background afterwards
// (what the launcher does when the splash is not translucent), with the laying-over pass alone.
// Alternating runs; prints the medians and the ratios to the straight decoding.
#include "picture/PngDecoder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr picture::TRgb kBackground{240, 240, 240};

double Milliseconds(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: picture_output_bench PNG [RUNS]\n");
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), {}};
  const int runs = argc > 2 ? std::atoi(argv[2]) : 201;
  std::vector<std::uint8_t> pixels;
  const auto allocate = [&](std::uint32_t width, std::uint32_t height) {
    pixels.assign(std::size_t{width} * height * 4, 0);
    return pixels.data();
  };
  std::vector<double> straight;
  std::vector<double> premultiplied;
  std::vector<double> layOver;
  const auto measureStraight = [&] {
    const auto start = Clock::now();
    picture::DecodePng(file, kBackground, allocate);
    straight.push_back(Milliseconds(start));
  };
  const auto measureTwoSteps = [&] {
    const auto start = Clock::now();
    picture::DecodePngPremultiplied(file, allocate);
    const auto decoded = Clock::now();
    picture::LayOverBackground(pixels, kBackground);
    premultiplied.push_back(Milliseconds(start));
    layOver.push_back(Milliseconds(decoded));
  };
  for (int run = 0; run < runs; ++run) {
    if (run % 2 == 0) {
      measureStraight();
      measureTwoSteps();
    } else {
      measureTwoSteps();
      measureStraight();
    }
  }
  const double straightMs = Median(straight);
  const double twoStepsMs = Median(premultiplied);
  const double layOverMs = Median(layOver);
  std::printf("%d runs: decoded over the background %.3f ms; premultiplied then laid over %.3f ms (%.2fx); "
              "the laying-over pass alone %.3f ms (%.2fx the straight decoding)\n",
              runs, straightMs, twoStepsMs, twoStepsMs / straightMs, layOverMs, layOverMs / straightMs);
  return 0;
}
