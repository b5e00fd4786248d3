// Questions about the file system on POSIX systems.
#include "platform/FileSystem.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace platform {

bool FileExists(const TFilePath& path) {
  struct stat info {};
  return !path.Empty() && ::stat(path.System().c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const TFilePath& path) {
  struct stat info {};
  return !path.Empty() && ::stat(path.System().c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool SameFile(const TFilePath& first, const TFilePath& second) {
  struct stat firstInfo {};
  struct stat secondInfo {};
  return !first.Empty() && !second.Empty() && ::stat(first.System().c_str(), &firstInfo) == 0 &&
         ::stat(second.System().c_str(), &secondInfo) == 0 && firstInfo.st_dev == secondInfo.st_dev &&
         firstInfo.st_ino == secondInfo.st_ino;
}

TFilePath FullPathName(const TFilePath& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path.System(), error).lexically_normal();
  if (path.Empty() || error) {
    return path;
  }
  return TFilePath(full.string());
}

} // namespace platform
