// A file's name on POSIX systems: the bytes the POSIX calls take, UTF-8 for UTF-16 names.
#include "platform/FilePath.h"

#include "platform/CodePage.h"

#include <filesystem>
#include <system_error>

namespace platform {

TFilePath::TFilePath(const std::string& ansiName) : FName(ansiName) {}

TFilePath::TFilePath(const char* ansiName) : FName(ansiName) {}

// The POSIX side names files in UTF-8; the standard library converts.
TFilePath::TFilePath(const std::u16string& wideName) : FName(std::filesystem::path(wideName).string()) {}

std::u16string TFilePath::Wide() const {
  try {
    return std::filesystem::path(FName).u16string();
  } catch (const std::system_error&) {
    // Not UTF-8: a name made of the code page's bytes.
    return AnsiToWide(FName);
  }
}

std::string TFilePath::Ansi() const {
  return FName;
}

} // namespace platform
