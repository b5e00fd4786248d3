// FullPath resolved: expanded, its file found, and what stands in the way of its start.
#pragma once

#include "launcher/start/TargetFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace launcher::start {

// FullPath as the settings give it: its environment variables expanded as the system expands them,
// then the file found for it (see ResolveTargetFile).
TTargetPath ResolveTargetPath(std::u16string written, std::u16string_view exeDir);

// Why the path names no program the launcher may start, said as the error box says it, naming the
// settings file: no path (with the line that cut the section [Delphi] short before it, where one did),
// no file or a folder (with the full path looked at), or the launcher itself. Nothing when the file
// found may be started.
std::optional<std::u16string> TargetPathProblem(const TTargetPath& target, std::u16string_view settingsFile,
                                                std::u16string_view exeDir, std::u16string_view cutShortBy);

} // namespace launcher::start
