// FullPath resolved, and the error box's texts for what stands in the way of its start.
#include "launcher/start/TargetPath.h"

#include "platform/FilePath.h"
#include "platform/FileSystem.h"
#include "platform/ModuleFileName.h"
#include "platform/ShownMessage.h"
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
  using platform::TMessageId;
  const platform::TMessageInsert settings{u"file", std::u16string(settingsFile)};
  if (target.Expanded.empty() && !cutShortBy.empty()) {
    return platform::ShownText(
        {TMessageId::NoProgramNamedLineCuts, {settings, {u"line", std::u16string(cutShortBy)}}});
  }
  if (target.Expanded.empty()) {
    return platform::ShownText({TMessageId::NoProgramNamed, {settings}});
  }
  // Made only for a box: every start passes here, and most find nothing in the way.
  const auto asWritten = [&] {
    return platform::TMessageInsert{
        u"program",
        target.Expanded == target.Written
            ? platform::ShownText({TMessageId::ProgramWritten, {{u"written", target.Written}}})
            : platform::ShownText({TMessageId::ProgramExpanded,
                                   {{u"written", target.Written}, {u"expanded", target.Expanded}}})};
  };
  if (!target.File) {
    const platform::TFilePath lookedAt = platform::FullPathName(TargetFileLookedAt(target.Expanded, exeDir));
    return platform::ShownText(
        {platform::DirectoryExists(lookedAt) ? TMessageId::ProgramIsFolder : TMessageId::ProgramNotFound,
         {asWritten(), settings, {u"path", lookedAt.Wide()}}});
  }
  // A launcher that starts itself would start copies of itself without end.
  if (platform::SameFile(*target.File, platform::ModuleFileNameW())) {
    return platform::ShownText({TMessageId::ProgramIsLauncher, {settings, asWritten()}});
  }
  return std::nullopt;
}

} // namespace launcher::start
