// The temporary folder, made fresh and removed with its contents.
#include "support/TempFolder.h"

#include <windows.h>

#include <atomic>
#include <string>

namespace e2e {

TempFolder::TempFolder() {
  static std::atomic<int> counter = 0;
  path_ = std::filesystem::temp_directory_path() /
          ("splash-e2e-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

} // namespace e2e
