#pragma once

#include <string>

namespace platform {

// The running executable's full path as the system reports it, cut to at most 260 characters.
std::string ModuleFileName();

} // namespace platform
