#include "platform/ErrorText.h"

#include <type_traits>

namespace platform {

namespace {

template <typename Char> std::basic_string<Char> WithFullStop(std::basic_string_view<Char> message) {
  using Unsigned = std::make_unsigned_t<Char>;
  std::basic_string<Char> text(message);
  if (!text.empty() && static_cast<Unsigned>(text.back()) > static_cast<Unsigned>('.')) {
    text.push_back(Char('.'));
  }
  return text;
}

} // namespace

std::string ErrorBoxText(std::string_view message) {
  return WithFullStop(message);
}

std::u16string ErrorBoxText(std::u16string_view message) {
  return WithFullStop(message);
}

} // namespace platform
