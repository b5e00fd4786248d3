// An edit's hold on a file: flock on a descriptor of the file, taken again when a save replaced it.
#include "platform/FileEditHold.h"

#include "platform/Clock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr unsigned kLookStepMs = 10;

bool SameFile(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

} // namespace

struct TFileEditHold::THeld {
  explicit THeld(int fd) : Fd(fd) {}
  THeld(const THeld&) = delete;
  THeld& operator=(const THeld&) = delete;
  ~THeld() { ::close(Fd); }
  int Fd;
};

TFileEditHold::TFileEditHold(const TFilePath& name, unsigned waitMs) {
  const std::string& path = name.System();
  const std::uint64_t until = MonotonicMilliseconds() + waitMs;
  for (;;) {
    // Non-blocking, so that a pipe of that name cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      // Missing, or not to be opened: the read says which, with the system's reason.
      return;
    }
    auto held = std::make_unique<THeld>(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The name may have come to name the file another edit saved while this one waited.
      if (SameFile(fd, path)) {
        FHeld = std::move(held);
        return;
      }
      continue;
    }
    const int error = errno;
    if (error != EWOULDBLOCK) {
      throw EFileInUse("Cannot hold the file \"" + path + "\" against other edits: " + std::strerror(error));
    }
    if (MonotonicMilliseconds() >= until) {
      throw EFileInUse("The file \"" + path + "\" is in use by another edit, which held it for more than " +
                       WaitText(waitMs));
    }
    ::usleep(kLookStepMs * 1000);
  }
}

TFileEditHold::~TFileEditHold() = default;

} // namespace platform
