// The platform's exceptions, one small hierarchy with messages a user can read.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace platform {

// The platform's faults. Each carries a message a user can read; the launcher's error box shows it.
// Not a std::runtime_error: the library keeps that one's message in its old reference-counted string,
// and a program that has one links that whole string class (about 70 KB of the launcher).
class EPlatformError : public std::exception {
public:
  explicit EPlatformError(std::string message) : FMessage(std::move(message)) {}
  const char* what() const noexcept override { return FMessage.c_str(); }

private:
  std::string FMessage;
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
