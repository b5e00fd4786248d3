// A string resource of the running program.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The running program's string resource of that id, in the language the system picks for it; nothing
// where the program has none or an empty one.
std::optional<std::u16string> ProgramString(unsigned id);

} // namespace platform
