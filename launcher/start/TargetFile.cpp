// The program the settings name: the path looked at and the path its command line begins with.
#include "launcher/start/TargetFile.h"

#include "platform/FileSystem.h"

namespace launcher::start {

namespace {

bool IsSeparator(char16_t c) {
  return c == u'\\' || c == u'/';
}

char16_t AsciiUpper(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool HasDrive(std::u16string_view path) {
  return path.size() >= 2 && path[1] == u':';
}

// The drive ("C:") or share ("\\server\share") a full folder path begins with.
std::u16string_view RootOf(std::u16string_view folder) {
  if (HasDrive(folder)) {
    return folder.substr(0, 2);
  }
  std::size_t end = 2;
  for (int part = 0; part < 2 && end < folder.size(); ++part) {
    end = folder.find_first_of(u"\\/", end + 1);
    if (end == std::u16string_view::npos) {
      return folder;
    }
  }
  return folder.substr(0, end);
}

std::u16string Joined(std::u16string_view folder, std::u16string_view relative) {
  std::u16string joined(folder);
  if (!joined.empty() && !IsSeparator(joined.back())) {
    joined += u'\\';
  }
  return joined += relative;
}

} // namespace

std::u16string TargetFileLookedAt(std::u16string_view written, std::u16string_view exeDir) {
  if (written.empty() || IsFullPath(written)) {
    return std::u16string(written);
  }
  if (IsSeparator(written.front())) {
    return std::u16string(RootOf(exeDir)) + std::u16string(written);
  }
  if (HasDrive(written)) {
    const std::u16string_view rest = written.substr(2);
    if (HasDrive(exeDir) && AsciiUpper(exeDir[0]) == AsciiUpper(written[0])) {
      return Joined(exeDir, rest);
    }
    return std::u16string(written.substr(0, 2)) + u'\\' + std::u16string(rest);
  }
  return Joined(exeDir, written);
}

std::optional<std::u16string> ResolveTargetFile(std::u16string_view written, std::u16string_view exeDir) {
  const std::u16string lookedAt = TargetFileLookedAt(written, exeDir);
  if (lookedAt.empty()) {
    return std::nullopt;
  }
  const platform::TFilePath full = platform::FullPathName(lookedAt);
  if (!platform::FileExists(full)) {
    return std::nullopt;
  }
  return full.Wide();
}

bool IsFullPath(std::u16string_view path) {
  const bool driveRoot = path.size() >= 3 && path[1] == u':' && IsSeparator(path[2]);
  const bool share = path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
  return driveRoot || share;
}

std::u16string CommandLinePath(std::u16string_view written, std::u16string_view resolved) {
  return std::u16string(IsFullPath(written) ? written : resolved);
}

} // namespace launcher::start
