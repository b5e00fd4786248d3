#pragma once

// What the native file functions share: a descriptor closed with its owner, and reading one whole.
#include <cerrno>
#include <string>
#include <unistd.h>
#include <utility>

namespace platform {

class UniqueFd {
public:
  explicit UniqueFd(int fd) : FFd(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd& operator=(UniqueFd&&) = delete;
  ~UniqueFd() {
    if (FFd >= 0) {
      ::close(FFd);
    }
  }
  int Get() const { return FFd; }
  bool Valid() const { return FFd >= 0; }
  // Closes now, so that a failure to close (a delayed write error) can be reported.
  bool Close() {
    const int fd = FFd;
    FFd = -1;
    return ::close(fd) == 0;
  }

private:
  int FFd;
};

inline bool ReadAll(int fd, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) {
      return true;
    }
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

} // namespace platform
