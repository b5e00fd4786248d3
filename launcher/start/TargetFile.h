#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launcher::start {

// FullPath on its way from the settings to the start.
struct TTargetPath {
  // As the settings give it.
  std::u16string Written;
  // With its environment variables expanded.
  std::u16string Expanded;
  // The full path of the existing file found for it, which is started; nothing when there is none.
  std::optional<std::u16string> File;
};

// Where the process start looks for the program that the settings name, in its order: a bare name
// (no folder and no drive) first in the launcher's own folder, then in the current folder; any other
// path as written, a relative one taken against the current folder.
std::vector<std::u16string> TargetFileCandidates(std::u16string_view written, std::u16string_view exeDir);

// The full path of the first candidate that is an existing file: the very file that is then tested
// and started. Nothing for an empty path or when no candidate exists.
std::optional<std::u16string> ResolveTargetFile(std::u16string_view written, std::u16string_view exeDir);

// Whether a path names its file from the root of a drive or a share ("C:\...", "\\server\...").
bool IsFullPath(std::u16string_view path);

// What the target's command line begins with: the path as written when it is a full path, else the
// full path of the file found for it, so that a command interpreter or the program itself, looking
// at its command line, finds that same file and not another of the name in the current folder.
std::u16string CommandLinePath(std::u16string_view written, std::u16string_view resolved);

} // namespace launcher::start
