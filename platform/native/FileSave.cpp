// Saving a whole file natively: a new file beside it, renamed over it.
#include "platform/FileContents.h"

#include "platform/Errors.h"
#include "platform/native/FileDescriptor.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// Removes the temporary file unless the save completed.
class TemporaryFile {
public:
  explicit TemporaryFile(std::string path) : FPath(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!FPath.empty()) {
      ::unlink(FPath.c_str());
    }
  }
  const std::string& Path() const { return FPath; }
  void Keep() { FPath.clear(); }

private:
  std::string FPath;
};

[[noreturn]] void ThrowSaveError(const std::string& path, int error) {
  throw EFCreateError("Cannot save the file \"" + path + "\": " + std::strerror(error));
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A save through a symbolic link replaces the file the link points to, not the link.
std::string ResolvedTarget(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Overwrite(int fd, std::string_view bytes) {
  return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes) &&
         ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
}

// The bytes written into the existing file. Its new length is allocated before anything is
// overwritten, so a full disk or a size limit fails before a byte changes; a write that fails after
// that puts the old bytes back.
void WriteInPlace(const std::string& path, const std::string& target, std::string_view bytes) {
  UniqueFd file(::open(target.c_str(), O_RDWR | O_CLOEXEC));
  std::string old;
  if (!file.Valid() || !ReadAll(file.Get(), old)) {
    ThrowSaveError(path, errno);
  }
  if (bytes.size() > old.size()) {
    if (const int error = ::posix_fallocate(file.Get(), 0, static_cast<off_t>(bytes.size())); error != 0) {
      (void)::ftruncate(file.Get(), static_cast<off_t>(old.size()));
      ThrowSaveError(path, error);
    }
  }
  if (!Overwrite(file.Get(), bytes) || ::fsync(file.Get()) != 0) {
    const int error = errno;
    if (Overwrite(file.Get(), old)) {
      ::fsync(file.Get());
    }
    ThrowSaveError(path, error);
  }
  if (!file.Close()) {
    ThrowSaveError(path, errno);
  }
}

// A new file beside the target, made with the permissions a plain create would give it.
UniqueFd CreateSibling(const std::string& target, std::string& siblingPath) {
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    siblingPath = FolderOf(target) + "/." + NameOf(target) + "." + std::to_string(random()) + ".tmp";
    UniqueFd file(::open(siblingPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.Valid() || errno != EEXIST) {
      return file;
    }
  }
  return UniqueFd(-1);
}

[[noreturn]] void ThrowAppeared(const std::string& path) {
  throw EFileAppeared("Cannot save the file \"" + path +
                      "\": it was made by another program after this one found none; nothing was written");
}

// Renames the new file to the target's name, for skCreateNew only where that name is still free.
bool MoveIntoPlace(const std::string& from, const std::string& to, TSaveKind kind) {
  if (kind == skCreateOrReplace) {
    return ::rename(from.c_str(), to.c_str()) == 0;
  }
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  // A file system that cannot rename without replacing still links a second name without replacing.
  if ((errno == EINVAL || errno == ENOSYS) && ::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  return false;
}

} // namespace

void SaveFileBytes(const TFilePath& name, std::string_view bytes, TSaveKind kind) {
  const std::string& path = name.System();
  const std::string target = ResolvedTarget(path);
  struct stat original {};
  const bool exists = ::stat(target.c_str(), &original) == 0;
  if (exists && kind == skCreateNew) {
    ThrowAppeared(path);
  }
  if (exists) {
    if (S_ISDIR(original.st_mode)) {
      ThrowSaveError(path, EISDIR);
    }
    // A file the user may not write stays as it is, although its folder would let it be replaced.
    if (!UniqueFd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK)).Valid()) {
      ThrowSaveError(path, errno);
    }
  }

  std::string siblingPath;
  UniqueFd sibling = CreateSibling(target, siblingPath);
  if (!sibling.Valid()) {
    ThrowSaveError(path, errno);
  }
  TemporaryFile temporary(siblingPath);

  if (exists) {
    const bool sameOwner = original.st_uid == ::geteuid() && original.st_gid == ::getegid();
    if (!sameOwner && ::fchown(sibling.Get(), original.st_uid, original.st_gid) != 0) {
      // Replacing the file would hand it to another owner: keep the file and write into it.
      sibling.Close();
      WriteInPlace(path, target, bytes);
      return;
    }
    if (::fchmod(sibling.Get(), original.st_mode & 07777) != 0) {
      ThrowSaveError(path, errno);
    }
  }
  if (!WriteAll(sibling.Get(), bytes) || ::fsync(sibling.Get()) != 0 || !sibling.Close()) {
    ThrowSaveError(path, errno);
  }
  if (!MoveIntoPlace(temporary.Path(), target, exists ? skCreateOrReplace : kind)) {
    if (errno == EEXIST) {
      ThrowAppeared(path);
    }
    ThrowSaveError(path, errno);
  }
  temporary.Keep();

  // The rename itself reaches the disk with the folder's entries.
  const UniqueFd folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Valid()) {
    ::fsync(folder.Get());
  }
}

} // namespace platform
