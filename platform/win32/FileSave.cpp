// Saving a whole file on Windows: a new file beside it that replaces it.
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

[[noreturn]] void ThrowAppeared(const TFilePath& path) {
  throw EFileAppeared("Cannot save the file \"" + path.Ansi() +
                      "\": it was made by another program after this one found none; nothing was written");
}

// The file a link names, so that a save replaces that file and keeps the link; the path itself for
// a file that is no link or is missing.
TFilePath FinalPath(const TFilePath& path) {
  const TUniqueFile file(::CreateFileW(Name(path), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file) {
    return path;
  }
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetFinalPathNameByHandleW(
        file.get(), final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) {
      return path;
    }
    if (length < final.size()) {
      final.resize(length);
      // The system answers in the form that takes long paths; where it is short, the plain form
      // names the same file.
      const bool plain = final.size() < MAX_PATH;
      if (plain && final.starts_with(LR"(\\?\UNC\)")) {
        final.replace(0, 8, LR"(\\)");
      } else if (plain && final.starts_with(LR"(\\?\)") && final.size() > 6 && final[5] == L':') {
        final.erase(0, 4);
      }
      return FromSystem(final);
    }
    final.resize(length);
  }
}

std::uint32_t SystemReplace(const TFilePath& target, const TFilePath& replacement, const TFilePath& backup) {
  return ::ReplaceFileW(Name(target), Name(replacement), Name(backup), REPLACEFILE_IGNORE_MERGE_ERRORS,
                        nullptr, nullptr)
             ? 0
             : ::GetLastError();
}

} // namespace

void SaveFileBytes(const TFilePath& path, std::string_view bytes, TSaveKind kind) {
  SaveFileBytesWith(path, bytes, SystemReplace, kind);
}

void SaveFileBytesWith(const TFilePath& path, std::string_view bytes, const TReplaceStep& replace,
                       TSaveKind kind) {
  // Wine's ReplaceFile fails on a relative name beside a full one; full paths suit every system. A
  // link is followed: the file it names is saved, and the link stays.
  const FullPath full = FullPathOf(FinalPath(path));
  const TFilePath target = FromSystem(full.path);
  const DWORD attributes = ::GetFileAttributesW(Name(target));
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && kind == skCreateNew) {
    ThrowAppeared(path);
  }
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
    // Only where the name is still free: a file that another program made meanwhile is not replaced
    // by a save of none.
    const DWORD replacing = kind == skCreateNew ? 0 : MOVEFILE_REPLACE_EXISTING;
    if (!::MoveFileExW(Name(siblingPath), Name(target), replacing | MOVEFILE_WRITE_THROUGH)) {
      const DWORD moveError = ::GetLastError();
      if (moveError == ERROR_ALREADY_EXISTS || moveError == ERROR_FILE_EXISTS) {
        ThrowAppeared(path);
      }
      ThrowSaveError(path, moveError);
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
