// The platform's exceptions, one small hierarchy with messages a user can read.
#pragma once

#include "platform/CodePage.h"
#include "platform/Message.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// The platform's faults. Each carries a message a user can read: a fault the launcher can meet carries
// it as one of the messages of the tables (the launcher's error box shows it in the user's language,
// what() in English); a fault only the tools meet carries its English text alone.
// Not a std::runtime_error: the library keeps that one's message in its old reference-counted string,
// and a program that has one links that whole string class (about 70 KB of the launcher).
class EPlatformError : public std::exception {
public:
  explicit EPlatformError(std::string message) : FText(std::move(message)) {}
  explicit EPlatformError(TMessage message)
      : FText(WideToAnsi(EnglishText(message))), FMessage(std::move(message)) {}
  const char* what() const noexcept override { return FText.c_str(); }
  // The message of the tables; nothing for a fault that has its English text alone.
  const std::optional<TMessage>& Message() const noexcept { return FMessage; }

private:
  std::string FText;
  std::optional<TMessage> FMessage;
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
