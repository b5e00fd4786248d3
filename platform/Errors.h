#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The platform's faults. Each carries a message a user can read; the launcher's error box shows it.
class EPlatformError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A file that exists cannot be opened for reading.
class EFOpenError : public EPlatformError {
public:
  using EPlatformError::EPlatformError;
};

// A file cannot be created or written.
class EFCreateError : public EPlatformError {
public:
  using EPlatformError::EPlatformError;
};

// A list was indexed outside 0 .. Count - 1.
class EListError : public EPlatformError {
public:
  using EPlatformError::EPlatformError;
};

// A picture file cannot be opened or decoded.
class EPictureError : public EPlatformError {
public:
  using EPlatformError::EPlatformError;
};

// The system grants no more resources of a kind (a timer, say).
class EOutOfResources : public EPlatformError {
public:
  using EPlatformError::EPlatformError;
};

} // namespace platform
