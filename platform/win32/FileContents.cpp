#include "platform/FileContents.h"

#include "platform/Errors.h"

#include <windows.h>

#include <algorithm>

namespace platform {

namespace {

class UniqueHandle {
public:
  explicit UniqueHandle(HANDLE handle) : FHandle(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() {
    if (Valid()) {
      ::CloseHandle(FHandle);
    }
  }
  HANDLE Get() const { return FHandle; }
  bool Valid() const { return FHandle != INVALID_HANDLE_VALUE; }
  // Closes now: the file must be closed before it can replace another.
  bool Close() {
    const HANDLE handle = FHandle;
    FHandle = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) != FALSE;
  }

private:
  HANDLE FHandle;
};

// Removes the temporary file unless it has replaced the original.
class TemporaryFile {
public:
  explicit TemporaryFile(std::string path) : FPath(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!FPath.empty()) {
      ::DeleteFileA(FPath.c_str());
    }
  }
  const std::string& Path() const { return FPath; }
  void Keep() { FPath.clear(); }

private:
  std::string FPath;
};

std::string SystemReason(DWORD error) {
  char* buffer = nullptr;
  const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  if (length == 0 || buffer == nullptr) {
    return "system error " + std::to_string(error);
  }
  std::string reason(buffer, length);
  ::LocalFree(buffer);
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' ')) {
    reason.pop_back();
  }
  return reason;
}

[[noreturn]] void ThrowOpenError(const std::string& path, DWORD error) {
  throw EFOpenError("Cannot open the file \"" + path + "\": " + SystemReason(error));
}

[[noreturn]] void ThrowSaveError(const std::string& path, DWORD error) {
  throw EFCreateError("Cannot save the file \"" + path + "\": " + SystemReason(error));
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

// The save as the platform once did it, but into the existing file, so that its attributes stay.
void WriteInPlace(const std::string& path, std::string_view bytes) {
  UniqueHandle file(
      ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid() || !WriteAll(file.Get(), bytes) || !::SetEndOfFile(file.Get()) ||
      !::FlushFileBuffers(file.Get())) {
    ThrowSaveError(path, ::GetLastError());
  }
  if (!file.Close()) {
    ThrowSaveError(path, ::GetLastError());
  }
}

// The full path, with the length of its folder part. The system splits it, so a backslash that is
// the second byte of a double-byte character is never taken for a separator.
struct FullPath {
  std::string path;
  std::size_t folderLength;
};

FullPath FullPathOf(const std::string& path) {
  char* namePart = nullptr;
  const DWORD length = ::GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  std::string full(length, '\0');
  const DWORD written = ::GetFullPathNameA(path.c_str(), length, full.data(), &namePart);
  if (written == 0 || written >= length || namePart == nullptr) {
    return {path, 0};
  }
  full.resize(written);
  return {full, static_cast<std::size_t>(namePart - full.data())};
}

} // namespace

std::string LoadFileBytes(const std::string& path) {
  UniqueHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) {
    ThrowOpenError(path, ::GetLastError());
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    DWORD count = 0;
    if (!::ReadFile(file.Get(), buffer, sizeof buffer, &count, nullptr)) {
      ThrowOpenError(path, ::GetLastError());
    }
    if (count == 0) {
      return bytes;
    }
    bytes.append(buffer, count);
  }
}

void SaveFileBytes(const std::string& path, std::string_view bytes) {
  // Wine's ReplaceFile fails on a relative name beside a full one; full paths suit every system.
  const FullPath full = FullPathOf(path);
  const char* target = full.path.c_str();
  const DWORD attributes = ::GetFileAttributesA(target);
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      ThrowSaveError(path, ERROR_ACCESS_DENIED);
    }
    // A file that is read-only, denied to the user or open without shared writing stays as it is,
    // although its folder would let it be replaced.
    const UniqueHandle probe(::CreateFileA(target, GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe.Valid()) {
      ThrowSaveError(path, ::GetLastError());
    }
  }

  const std::string folder =
      full.folderLength > 0 ? full.path.substr(0, full.folderLength) : std::string(".");
  char siblingPath[MAX_PATH];
  if (::GetTempFileNameA(folder.c_str(), "ini", 0, siblingPath) == 0) {
    const DWORD error = ::GetLastError();
    if (exists && error == ERROR_ACCESS_DENIED) {
      WriteInPlace(path, bytes);
      return;
    }
    ThrowSaveError(path, error);
  }
  TemporaryFile temporary(siblingPath);

  UniqueHandle sibling(::CreateFileA(siblingPath, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!sibling.Valid() || !WriteAll(sibling.Get(), bytes) || !::FlushFileBuffers(sibling.Get())) {
    ThrowSaveError(path, ::GetLastError());
  }
  if (!sibling.Close()) {
    ThrowSaveError(path, ::GetLastError());
  }

  // Replacing keeps the original's attributes, security settings and creation time.
  const BOOL replaced =
      exists ? ::ReplaceFileA(target, siblingPath, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
             : ::MoveFileExA(siblingPath, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!replaced) {
    ThrowSaveError(path, ::GetLastError());
  }
  temporary.Keep();
  // Not every implementation of ReplaceFile carries the attributes over (Wine's does not). The bytes
  // are saved by now, so a failure here is no reason to report the save as failed.
  if (exists) {
    ::SetFileAttributesA(target, attributes);
  }
}

} // namespace platform
