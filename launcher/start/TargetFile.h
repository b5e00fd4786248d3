// The program the settings name: the one path looked at for it, and its command line's path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// The one path the process start looks at for the program that the settings name: a full path
// ("C:\...", "\\server\...") as written; any other taken against the launcher's own folder, never
// the current folder, which the shell sets to wherever a document was opened from. A relative path,
// bare or with a folder, is joined to that folder; one from the root ("\bin\app.exe") takes the
// launcher's drive or share; one on a drive without a folder ("D:app.exe") the launcher's folder where
// that is the launcher's drive, else that drive's root. Empty for an empty path.
std::u16string TargetFileLookedAt(std::u16string_view written, std::u16string_view exeDir);

// The full path of the path looked at when it is an existing file: the very file that is then tested
// and started. Nothing for an empty path or when there is no such file.
std::optional<std::u16string> ResolveTargetFile(std::u16string_view written, std::u16string_view exeDir);

// Whether a path names its file from the root of a drive or a share ("C:\...", "\\server\...").
bool IsFullPath(std::u16string_view path);

// What the target's command line begins with: the path as written when it is a full path, else the
// full path of the file found for it, so that a command interpreter or the program itself, looking
// at its command line, finds that same file and not another of the name in the current folder.
std::u16string CommandLinePath(std::u16string_view written, std::u16string_view resolved);

} // namespace launcher::start
