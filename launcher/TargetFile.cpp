#include "launcher/TargetFile.h"

#include "platform/FileSystem.h"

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
