// The decoding of a program's messages to its splash.
#include "launcher/splash/SplashMessage.h"

#include "settings/Utf8.h"

#include <algorithm>
#include <cstring>

namespace launcher::splash {

namespace {

// The units as a line to draw: controls (a line break among them) as spaces, a surrogate without its
// partner as the replacement character. The cut never keeps the first half of a pair without its
// second.
std::u16string StatusLine(const unsigned char* bytes, std::size_t units) {
  // No text comes with no pointer: nothing to copy from.
  if (units == 0) {
    return {};
  }
  std::u16string line(units, u'\0');
  // The sender's bytes need not be aligned for char16_t.
  std::memcpy(line.data(), bytes, units * sizeof(char16_t));
  if (units * sizeof(char16_t) == kMostStatusBytes && settings::IsHighSurrogate(line.back())) {
    line.pop_back();
  }
  for (std::size_t i = 0; i < line.size(); ++i) {
    char16_t& unit = line[i];
    if (unit < 0x20 || unit == 0x7F) {
      unit = u' ';
    } else if (settings::IsHighSurrogate(unit) && i + 1 < line.size() &&
               settings::IsLowSurrogate(line[i + 1])) {
      ++i;
    } else if (settings::IsHighSurrogate(unit) || settings::IsLowSurrogate(unit)) {
      unit = u'\uFFFD';
    }
  }
  return line;
}

} // namespace

std::optional<TSplashMessage> DecodeSplashMessage(std::uintptr_t kind, const void* data, std::size_t bytes) {
  if (bytes > 0 && data == nullptr) {
    return std::nullopt;
  }
  TSplashMessage message;
  switch (static_cast<TSplashMessageKind>(kind)) {
  case TSplashMessageKind::Status:
    if (bytes % sizeof(char16_t) != 0) {
      return std::nullopt;
    }
    message.Kind = TSplashMessageKind::Status;
    message.Status = StatusLine(static_cast<const unsigned char*>(data),
                                std::min(bytes, kMostStatusBytes) / sizeof(char16_t));
    return message;
  case TSplashMessageKind::Progress: {
    std::int32_t value = 0;
    if (bytes != sizeof(value)) {
      return std::nullopt;
    }
    std::memcpy(&value, data, sizeof(value));
    message.Kind = TSplashMessageKind::Progress;
    message.Progress = value == kProgressHidden ? kProgressHidden : std::clamp<std::int32_t>(value, 0, 100);
    return message;
  }
  case TSplashMessageKind::Ready:
    if (bytes != 0) {
      return std::nullopt;
    }
    message.Kind = TSplashMessageKind::Ready;
    return message;
  }
  return std::nullopt;
}

} // namespace launcher::splash
