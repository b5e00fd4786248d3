// A fresh temporary folder for one test.
#pragma once

#include <filesystem>

namespace e2e {

// A fresh, empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& Path() const { return path_; }

private:
  std::filesystem::path path_;
};

} // namespace e2e
