#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the process start looks for the program that the settings name, in its order: a bare name
// (no folder and no drive) first in the launcher's own folder, then in the current folder; any other
// path as written, a relative one taken against the current folder.
std::vector<std::u16string> TargetFileCandidates(std::u16string_view written, std::u16string_view exeDir);

// The full path of the first candidate that is an existing file: the very file that is then tested
// and started. Nothing for an empty path or when no candidate exists.
std::optional<std::u16string> ResolveTargetFile(std::u16string_view written, std::u16string_view exeDir);
