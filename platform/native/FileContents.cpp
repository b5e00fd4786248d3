// Reading a whole file natively.
#include "platform/FileContents.h"

#include "platform/Errors.h"
#include "platform/native/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

[[noreturn]] void ThrowOpenError(const TFilePath& name, std::string_view reason) {
  throw EFOpenError(
      TMessage{TMessageId::CannotOpenFile, {{u"file", name.Wide()}, {u"reason", AnsiToWide(reason)}}});
}

} // namespace

std::string LoadFileBytes(const TFilePath& name) {
  const std::string& path = name.System();
  // Non-blocking, so that a pipe of that name cannot hang the open.
  UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.Valid()) {
    ThrowOpenError(name, std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
    ThrowOpenError(name, std::strerror(errno));
  }
  if (!S_ISREG(info.st_mode)) {
    ThrowOpenError(name, "it is not a regular file");
  }
  std::string bytes;
  if (!ReadAll(file.Get(), bytes)) {
    ThrowOpenError(name, std::strerror(errno));
  }
  return bytes;
}

} // namespace platform
