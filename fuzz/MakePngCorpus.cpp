// Writes the PNG test corpus, well-formed and damaged files, into a folder: the png fuzzer's seeds.
#include "PngCorpus.h"

#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
  if (argc != 2) {
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  for (const auto& files : {testfiles::WellFormedPngs(), testfiles::DamagedPngs()}) {
    for (const testfiles::CorpusFile& file : files) {
      std::ofstream(folder / (file.name + ".png"), std::ios::binary) << file.bytes;
    }
  }
  return 0;
}
