#include "platform/FileSystem.h"

#include <sys/stat.h>

namespace platform {

bool FileExists(const TFilePath& path) {
  struct stat info {};
  return !path.Empty() && ::stat(path.System().c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool SameFile(const TFilePath& first, const TFilePath& second) {
  struct stat firstInfo {};
  struct stat secondInfo {};
  return !first.Empty() && !second.Empty() && ::stat(first.System().c_str(), &firstInfo) == 0 &&
         ::stat(second.System().c_str(), &secondInfo) == 0 && firstInfo.st_dev == secondInfo.st_dev &&
         firstInfo.st_ino == secondInfo.st_ino;
}

} // namespace platform
