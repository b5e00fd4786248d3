#include "IniTestSupport.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace initest {

ScratchFolder::ScratchFolder() {
  std::random_device random;
  FPath = std::filesystem::temp_directory_path() / ("settings-test-" + std::to_string(random()));
  std::filesystem::create_directories(FPath);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(FPath, ignored);
}

std::string ScratchFolder::PathOf(const std::string& name) const {
  return (FPath / name).string();
}

std::vector<std::string> ScratchFolder::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FPath)) {
    names.push_back(entry.path().filename().string());
  }
  std::ranges::sort(names);
  return names;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string CrLfText(const Lines& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line + "\r\n";
  }
  return text;
}

IniOver::IniOver(const Lines& lines) : FPath(FFolder.PathOf("test.ini")) {
  WriteBytes(FPath, CrLfText(lines));
  FIni = std::make_unique<settings::TAccessIniFile>(FPath);
}

} // namespace initest
