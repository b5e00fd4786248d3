// A system message's inserts filled as the system fills them, for SystemMessage.
#pragma once

#include <string>
#include <string_view>

namespace platform::details {

// A system message with its inserts filled, as the system's own formatting would fill them: "%1"
// (with or without a "!format!" after it) becomes the given text, any other numbered insert becomes
// nothing, "%n" a line break, "%0" ends the message, and "%" before any other character stands for
// that character. So no "%1" of a message reaches the user as written.
std::u16string FillMessageInserts(std::u16string_view message, std::u16string_view firstInsert);

} // namespace platform::details
