#pragma once

#include <string>
#include <string_view>

// The executable's directory, without a trailing separator except for a drive's root ("C:\").
std::string GetExeDir();

// The executable's path with its extension replaced by ".ini", or ".ini" appended when it has none.
std::string GetExeIniPath();

// The two rules applied to a given module file name. A "\", ":" or "." byte that is the second byte
// of a double-byte character of the system's code page is never taken for a separator or a dot.
std::string ExeDirOf(std::string_view moduleFileName);
std::string ExeIniPathOf(std::string_view moduleFileName);
