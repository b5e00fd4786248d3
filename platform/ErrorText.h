#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text the standard error box shows for an error's message: a full stop is appended when the
// message is not empty and its last byte sorts after "." (so "!", ")" or a closing quote end
// it as they are). The UTF-16 form judges the last code unit the same way.
std::string ErrorBoxText(std::string_view message);
std::u16string ErrorBoxText(std::u16string_view message);

} // namespace platform
