// splashbrand's output: Unicode to a console, UTF-8 elsewhere.
#pragma once

#include <string>

namespace splashbrand {

// Writes text to standard output or standard error: as Unicode to a console, as UTF-8 elsewhere.
void WriteOut(const std::wstring& text);
void WriteError(const std::wstring& text);

} // namespace splashbrand
