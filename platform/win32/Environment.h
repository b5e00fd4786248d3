// Environment variables expanded in a text, and the process's environment block.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text with every "%NAME%" of a set environment variable replaced by its value, as the system
// expands it; a name that is not set stays as written.
std::u16string ExpandEnvironmentVariables(std::u16string_view text);

// The process's environment block as the system holds it: "NAME=value" texts, each ended by a null,
// the block by one more.
std::u16string EnvironmentBlock();

} // namespace platform
