#pragma once

#include <windows.h>

#include <string>

namespace platform {

// The system's own text for an error code, in the user's language, without its closing line break;
// "system error N" where the system has none.
std::u16string SystemMessage(DWORD error);

} // namespace platform
