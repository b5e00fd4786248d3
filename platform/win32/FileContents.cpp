#include "platform/FileContents.h"

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/win32/FileIdentity.h"
#include "platform/win32/Handles.h"
#include "platform/win32/SystemMessage.h"
#include "platform/win32/WideText.h"

#include <windows.h>

#include <algorithm>
#include <optional>

namespace platform {

namespace {

std::string SystemReason(DWORD error, const TFilePath& path) {
  return WideToAnsi(SystemMessage(error, path.Wide()));
}

[[noreturn]] void ThrowOpenError(const TFilePath& path, DWORD error) {
  throw EFOpenError("Cannot open the file \"" + path.Ansi() + "\": " + SystemReason(error, path));
}

[[noreturn]] void ThrowSaveError(const TFilePath& path, DWORD error, const std::string& more = {}) {
  throw EFCreateError("Cannot save the file \"" + path.Ansi() + "\": " + SystemReason(error, path) + more);
}

const wchar_t* Name(const TFilePath& path) {
  return path.System().c_str();
}

// A file of the save's own beside the target, removed unless the save hands it on.
class TemporaryFile {
public:
  explicit TemporaryFile(TFilePath path) : FPath(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!FPath.Empty()) {
      ::DeleteFileW(Name(FPath));
    }
  }
  const TFilePath& Path() const { return FPath; }
  void Keep() { FPath = TFilePath(); }

private:
  TFilePath FPath;
};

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

bool ReadAll(HANDLE file, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    DWORD count = 0;
    if (!::ReadFile(file, buffer, sizeof buffer, &count, nullptr)) {
      return false;
    }
    if (count == 0) {
      return true;
    }
    bytes.append(buffer, count);
  }
}

bool Rewind(HANDLE file) {
  return ::SetFilePointer(file, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
}

bool SetLength(HANDLE file, std::size_t length) {
  LARGE_INTEGER position{};
  position.QuadPart = static_cast<LONGLONG>(length);
  return ::SetFilePointerEx(file, position, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
}

// The bytes written into the existing file, so that its attributes stay. The file grows to its new
// length before anything is overwritten, so a full disk fails before a byte changes; a write that
// fails after that puts the old bytes back.
void WriteInPlace(const TFilePath& path, std::string_view bytes) {
  TUniqueFile file(::CreateFileW(Name(path), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string old;
  if (!file || !ReadAll(file.get(), old)) {
    ThrowSaveError(path, ::GetLastError());
  }
  if (bytes.size() > old.size() && !SetLength(file.get(), bytes.size())) {
    const DWORD error = ::GetLastError();
    SetLength(file.get(), old.size());
    ThrowSaveError(path, error);
  }
  if (!Rewind(file.get()) || !WriteAll(file.get(), bytes) || !SetLength(file.get(), bytes.size()) ||
      !::FlushFileBuffers(file.get())) {
    const DWORD error = ::GetLastError();
    if (Rewind(file.get()) && WriteAll(file.get(), old) && SetLength(file.get(), old.size())) {
      ::FlushFileBuffers(file.get());
    }
    ThrowSaveError(path, error);
  }
  if (!file.Close()) {
    ThrowSaveError(path, ::GetLastError());
  }
}

// The full path, with the length of its folder part (0 when it names no file in a folder).
struct FullPath {
  std::wstring path;
  std::size_t folderLength;
};

FullPath FullPathOf(const TFilePath& path) {
  std::wstring full = FullPathName(path).System();
  const std::size_t separator = full.find_last_of(L"\\/");
  if (separator == std::wstring::npos || separator + 1 == full.size()) {
    return {std::move(full), 0};
  }
  return {std::move(full), separator + 1};
}

TFilePath FromSystem(const std::wstring& name) {
  return TFilePath(Utf16(name));
}

// A new, empty file of a unique name in the folder.
bool MakeSibling(const std::wstring& folder, const wchar_t* prefix, TFilePath& made, DWORD& error) {
  wchar_t name[MAX_PATH];
  if (::GetTempFileNameW(folder.c_str(), prefix, 0, name) == 0) {
    error = ::GetLastError();
    return false;
  }
  made = FromSystem(name);
  return true;
}

bool MoveInto(const TFilePath& from, const TFilePath& to) {
  return ::MoveFileExW(Name(from), Name(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

// What tells one file from another: its volume and id, and, where a rename gives a file a new id
// (FAT), its size and the time of its last write, which a rename keeps.
struct FileStamp {
  FileIdentity identity;
  DWORD sizeHigh = 0;
  DWORD sizeLow = 0;
  FILETIME written{};
};

std::optional<FileStamp> StampOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file, &info)) {
    return std::nullopt;
  }
  return FileStamp{IdentityIn(info), info.nFileSizeHigh, info.nFileSizeLow, info.ftLastWriteTime};
}

std::optional<FileStamp> StampOf(const TFilePath& path) {
  const TUniqueFile file(::CreateFileW(Name(path), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file ? StampOf(file.get()) : std::nullopt;
}

// Whether the file is the original, moved: the backup's name was taken by an empty file of the save's
// own, which has an id of its own, is younger than the original and, unless the original was empty
// too, of another size.
bool IsOriginal(const TFilePath& path, const std::optional<FileStamp>& original) {
  const std::optional<FileStamp> stamp = StampOf(path);
  if (!stamp || !original) {
    return false;
  }
  const bool sameId = stamp->identity == original->identity;
  const bool sameSizeAndTime = stamp->sizeHigh == original->sizeHigh && stamp->sizeLow == original->sizeLow &&
                               ::CompareFileTime(&stamp->written, &original->written) == 0;
  return sameId || sameSizeAndTime;
}

// After a replace that failed: the system's documentation lets it stop with the original moved away
// (to the backup, or gone) and the new bytes still in the replacement. The file's own name gets the
// new bytes, failing that the old ones, taken from the backup only when it is the original (what the
// step reports is not trusted: the backup's name may still hold the empty file made for it). What
// cannot be put back stays, and the error names it.
void SettleFailedReplace(const TFilePath& path, const TFilePath& target, TemporaryFile& replacement,
                         TemporaryFile& backup, const std::optional<FileStamp>& original, DWORD error) {
  if (::GetFileAttributesW(Name(target)) != INVALID_FILE_ATTRIBUTES) {
    ThrowSaveError(path, error);
  }
  if (MoveInto(replacement.Path(), target)) {
    replacement.Keep();
    return;
  }
  const bool backupHoldsOriginal = IsOriginal(backup.Path(), original);
  if (backupHoldsOriginal && MoveInto(backup.Path(), target)) {
    backup.Keep();
    ThrowSaveError(path, error);
  }
  std::string kept = "; the new content is in \"" + replacement.Path().Ansi() + "\"";
  replacement.Keep();
  if (backupHoldsOriginal) {
    kept += ", the old in \"" + backup.Path().Ansi() + "\"";
    backup.Keep();
  }
  ThrowSaveError(path, error, kept);
}

std::uint32_t SystemReplace(const TFilePath& target, const TFilePath& replacement, const TFilePath& backup) {
  return ::ReplaceFileW(Name(target), Name(replacement), Name(backup), REPLACEFILE_IGNORE_MERGE_ERRORS,
                        nullptr, nullptr)
             ? 0
             : ::GetLastError();
}

} // namespace

std::string LoadFileBytes(const TFilePath& path) {
  // Shared every way, so that a reader never stands in a save's way nor a save in the reader's; a
  // file that another program holds without sharing (a save's replace step, for an instant) is tried
  // again for a short while.
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const auto open = [&] {
    return ::CreateFileW(Name(path), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  };
  HANDLE opened = open();
  for (DWORD waited = 0; opened == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_SHARING_VIOLATION &&
                         waited < kSaveReplaceWaitMs;
       waited += kSaveReplaceLookStepMs) {
    ::Sleep(kSaveReplaceLookStepMs);
    opened = open();
  }
  TUniqueFile file(opened);
  std::string bytes;
  if (!file || !ReadAll(file.get(), bytes)) {
    ThrowOpenError(path, ::GetLastError());
  }
  return bytes;
}

void SaveFileBytes(const TFilePath& path, std::string_view bytes) {
  SaveFileBytesWith(path, bytes, SystemReplace);
}

void SaveFileBytesWith(const TFilePath& path, std::string_view bytes, const TReplaceStep& replace) {
  // Wine's ReplaceFile fails on a relative name beside a full one; full paths suit every system.
  const FullPath full = FullPathOf(path);
  const TFilePath target = FromSystem(full.path);
  const DWORD attributes = ::GetFileAttributesW(Name(target));
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  std::optional<FileStamp> original;
  if (exists) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      ThrowSaveError(path, ERROR_ACCESS_DENIED);
    }
    // A file that is read-only, denied to the user or open without shared writing stays as it is,
    // although its folder would let it be replaced.
    const TUniqueFile probe(::CreateFileW(Name(target), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe) {
      ThrowSaveError(path, ::GetLastError());
    }
    original = StampOf(probe.get());
  }

  const std::wstring folder = full.folderLength > 0 ? full.path.substr(0, full.folderLength) : L".";
  TFilePath siblingPath;
  DWORD error = 0;
  if (!MakeSibling(folder, L"ini", siblingPath, error)) {
    if (exists && error == ERROR_ACCESS_DENIED) {
      WriteInPlace(target, bytes);
      return;
    }
    ThrowSaveError(path, error);
  }
  TemporaryFile temporary(siblingPath);

  TUniqueFile sibling(::CreateFileW(Name(siblingPath), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!sibling || !WriteAll(sibling.get(), bytes) || !::FlushFileBuffers(sibling.get())) {
    ThrowSaveError(path, ::GetLastError());
  }
  if (!sibling.Close()) {
    ThrowSaveError(path, ::GetLastError());
  }

  if (!exists) {
    if (!MoveInto(siblingPath, target)) {
      ThrowSaveError(path, ::GetLastError());
    }
    temporary.Keep();
    return;
  }

  // Replacing keeps the original's attributes, security settings and creation time. The backup is
  // where the original waits while the replace runs, so that a replace that stops half way can put
  // it back.
  TFilePath backupPath;
  if (!MakeSibling(folder, L"bak", backupPath, error)) {
    ThrowSaveError(path, error);
  }
  TemporaryFile backup(backupPath);
  if (const std::uint32_t failure = replace(target, siblingPath, backupPath); failure != 0) {
    SettleFailedReplace(path, target, temporary, backup, original, failure);
  } else {
    temporary.Keep();
  }
  // Not every implementation of ReplaceFile carries the attributes over (Wine's does not). The bytes
  // are saved by now, so a failure here is no reason to report the save as failed.
  ::SetFileAttributesW(Name(target), attributes);
}

} // namespace platform
