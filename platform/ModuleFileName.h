// The running executable's full path.
#pragma once

#include <string>

namespace platform {

// The running executable's full path as the system reports it, cut to at most 260 characters.
std::string ModuleFileName();

// The same path in UTF-16, whole: a folder named in any script comes back intact, whatever the ANSI
// code page.
std::u16string ModuleFileNameW();

} // namespace platform
