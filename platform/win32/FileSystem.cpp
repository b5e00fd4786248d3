// Questions about the file system on Windows.
#include "platform/FileSystem.h"

#include "platform/win32/FileIdentity.h"
#include "platform/win32/Handles.h"
#include "platform/win32/WideText.h"

#include <windows.h>

#include <optional>

namespace platform {

namespace {

// A file held open without sharing cannot be queried for attributes, but a directory search still
// lists it.
bool FoundBySearch(const TFilePath& path) {
  WIN32_FIND_DATAW data{};
  const HANDLE search = ::FindFirstFileW(path.System().c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) {
    return false;
  }
  ::FindClose(search);
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Opening for no access at all works on files that are open without sharing, too.
std::optional<FileIdentity> IdentityOf(const TFilePath& path) {
  const TUniqueFile file(::CreateFileW(path.System().c_str(), 0,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION information{};
  if (!file || !::GetFileInformationByHandle(file.get(), &information)) {
    return std::nullopt;
  }
  return IdentityIn(information);
}

} // namespace

bool FileExists(const TFilePath& path) {
  if (path.Empty()) {
    return false;
  }
  const DWORD attributes = ::GetFileAttributesW(path.System().c_str());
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

bool DirectoryExists(const TFilePath& path) {
  const DWORD attributes = ::GetFileAttributesW(path.System().c_str());
  return !path.Empty() && attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool SameFile(const TFilePath& first, const TFilePath& second) {
  if (first.Empty() || second.Empty()) {
    return false;
  }
  const auto firstIdentity = IdentityOf(first);
  return firstIdentity && firstIdentity == IdentityOf(second);
}

TFilePath FullPathName(const TFilePath& path) {
  if (path.Empty()) {
    return path;
  }
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(path.System().c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) {
      return path;
    }
    if (length < full.size()) {
      full.resize(length);
      return TFilePath(Utf16(full));
    }
    full.resize(length);
  }
}

} // namespace platform
