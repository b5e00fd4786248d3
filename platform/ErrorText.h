// The text the standard error box shows for an error's message.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text the standard error box shows for an error's message: a full stop is appended when the
// message is not empty and its last code unit sorts after "." (so "!", ")" or a closing quote end
// it as they are).
std::u16string ErrorBoxText(std::u16string_view message);

} // namespace platform
