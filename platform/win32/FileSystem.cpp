#include "platform/FileSystem.h"

#include <windows.h>

namespace platform {

namespace {

// A file held open without sharing cannot be queried for attributes, but a directory search still
// lists it.
bool FoundBySearch(const std::string& path) {
  WIN32_FIND_DATAA data{};
  const HANDLE search = ::FindFirstFileA(path.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) {
    return false;
  }
  ::FindClose(search);
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

bool FileExists(const std::string& path) {
  if (path.empty()) {
    return false;
  }
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  }
  switch (::GetLastError()) {
  case ERROR_FILE_NOT_FOUND:
  case ERROR_PATH_NOT_FOUND:
  case ERROR_INVALID_NAME:
    return false;
  default:
    return FoundBySearch(path);
  }
}

} // namespace platform
