#include "launcher/start/TargetFile.h"

#include "platform/FileSystem.h"

namespace launcher::start {

namespace {

bool NamesAFolderOrDrive(std::u16string_view path) {
  return path.find_first_of(u"\\/:") != std::u16string_view::npos;
}

} // namespace

std::vector<std::u16string> TargetFileCandidates(std::u16string_view written, std::u16string_view exeDir) {
  if (written.empty()) {
    return {};
  }
  if (NamesAFolderOrDrive(written)) {
    return {std::u16string(written)};
  }
  std::u16string besideLauncher(exeDir);
  if (!besideLauncher.empty() && besideLauncher.back() != u'\\') {
    besideLauncher += u'\\';
  }
  besideLauncher += written;
  return {besideLauncher, std::u16string(written)};
}

std::optional<std::u16string> ResolveTargetFile(std::u16string_view written, std::u16string_view exeDir) {
  for (const std::u16string& candidate : TargetFileCandidates(written, exeDir)) {
    const platform::TFilePath full = platform::FullPathName(candidate);
    if (platform::FileExists(full)) {
      return full.Wide();
    }
  }
  return std::nullopt;
}

bool IsFullPath(std::u16string_view path) {
  const auto isSeparator = [](char16_t c) { return c == u'\\' || c == u'/'; };
  const bool driveRoot = path.size() >= 3 && path[1] == u':' && isSeparator(path[2]);
  const bool share = path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]);
  return driveRoot || share;
}

std::u16string CommandLinePath(std::u16string_view written, std::u16string_view resolved) {
  return std::u16string(IsFullPath(written) ? written : resolved);
}

} // namespace launcher::start
