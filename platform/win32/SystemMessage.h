// The system's own text for an error code.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace platform {

// The system's own text for an error code, in the user's language, without its closing line break;
// the table's SystemError ("system error N") where the system has none. Where the text has a place for the file concerned
// ("%1 is not a valid Win32 application."), the subject fills it.
std::u16string SystemMessage(DWORD error, std::u16string_view subject);

} // namespace platform
