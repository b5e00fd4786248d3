// What a program tells its splash through WM_COPYDATA, decoded from the bytes another process sent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace launcher::splash {

// The kinds a message's dwData names.
enum class TSplashMessageKind : std::uintptr_t { Status = 1, Progress = 2, Ready = 3 };

// The longest status line taken, in bytes of UTF-16; a longer one is cut at a character's boundary.
inline constexpr std::size_t kMostStatusBytes = 512;
// The progress that hides the bar.
inline constexpr int kProgressHidden = -1;

struct TSplashMessage {
  TSplashMessageKind Kind = TSplashMessageKind::Ready;
  // A status line: the text to show, control characters shown as spaces and unpaired surrogates as
  // U+FFFD; empty clears the line.
  std::u16string Status;
  // A progress: 0 to 100, or kProgressHidden.
  int Progress = kProgressHidden;
};

// The message, or nothing for one the splash does not take: another kind, a null pointer where bytes
// are announced, an odd byte count for a text, a progress that is not one 32-bit integer, a ready that
// carries bytes. Nothing beyond the first kMostStatusBytes of a status is read.
std::optional<TSplashMessage> DecodeSplashMessage(std::uintptr_t kind, const void* data, std::size_t bytes);

} // namespace launcher::splash
