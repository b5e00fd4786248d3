// FullPath resolved, and the error box's texts for what stands in the way of its start.
#include "launcher/start/TargetPath.h"

#include "launcher/start/MessageText.h"
#include "platform/FilePath.h"
#include "platform/FileSystem.h"
#include "platform/ModuleFileName.h"
#include "platform/win32/Environment.h"

namespace launcher::start {

TTargetPath ResolveTargetPath(std::u16string written, std::u16string_view exeDir) {
  TTargetPath target{std::move(written), {}, std::nullopt};
  target.Expanded = platform::ExpandEnvironmentVariables(target.Written);
  target.File = ResolveTargetFile(target.Expanded, exeDir);
  return target;
}

std::optional<std::u16string> TargetPathProblem(const TTargetPath& target, std::u16string_view settingsFile,
                                                std::u16string_view exeDir, std::u16string_view cutShortBy) {
  const std::u16string settings = Quoted(settingsFile);
  if (target.Expanded.empty() && !cutShortBy.empty()) {
    return u"The settings file " + settings +
           u" names no program to start: FullPath stands in the section [Delphi] but is not read, "
           u"because the line " +
           Quoted(cutShortBy) +
           u" holds \"[\" before \"]\", which makes it a section line that ends [Delphi]";
  }
  if (target.Expanded.empty()) {
    return u"The settings file " + settings +
           u" names no program to start: it needs the program's path as FullPath in the section [Delphi]";
  }
  const std::u16string asWritten =
      Quoted(target.Written) +
      (target.Expanded == target.Written ? u"" : u" (expanded: " + Quoted(target.Expanded) + u")");
  if (!target.File) {
    const platform::TFilePath lookedAt = platform::FullPathName(TargetFileLookedAt(target.Expanded, exeDir));
    const bool folder = platform::DirectoryExists(lookedAt);
    return u"The program " + asWritten + u" that the settings file " + settings + u" names " +
           (folder ? u"is a folder, not a program: " : u"was not found: looked for ") +
           Quoted(lookedAt.Wide());
  }
  // A launcher that starts itself would start copies of itself without end.
  if (platform::SameFile(*target.File, platform::ModuleFileNameW())) {
    return u"The settings file " + settings + u" names this launcher itself as the program to start: " +
           asWritten;
  }
  return std::nullopt;
}

} // namespace launcher::start
