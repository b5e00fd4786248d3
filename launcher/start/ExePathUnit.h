// The executable's folder and the path of the settings file beside it.
#pragma once

#include <string>
#include <string_view>

namespace launcher::start {

// The executable's directory, without a trailing separator except for a drive's root ("C:\").
std::string GetExeDir();

// The executable's path with its extension replaced by ".ini", or ".ini" appended when it has none.
std::string GetExeIniPath();

// The same two in UTF-16, from the executable's whole name: they hold a folder named in any script,
// where the byte-string forms hold "?" for each character the ANSI code page cannot write.
std::u16string GetExeDirW();
std::u16string GetExeIniPathW();

// The two rules applied to a given module file name. A "\", ":" or "." byte that is the second byte
// of a double-byte character of the system's code page is never taken for a separator or a dot.
std::string ExeDirOf(std::string_view moduleFileName);
std::string ExeIniPathOf(std::string_view moduleFileName);
std::u16string ExeDirOf(std::u16string_view moduleFileName);
std::u16string ExeIniPathOf(std::u16string_view moduleFileName);

} // namespace launcher::start
