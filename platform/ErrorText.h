// The text the standard error box shows for an error's message.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text the standard error box shows for an error's message: the language's full stop is appended
// when the message is not empty and its last code unit sorts after "." (so "!", ")" or a closing
// quote end it as they are), unless it already ends with that full stop or with a full-width "!" or
// "?" (the marks that end a sentence in Chinese and Japanese).
std::u16string ErrorBoxText(std::u16string_view message, std::u16string_view fullStop);

} // namespace platform
