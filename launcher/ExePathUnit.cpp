#include "launcher/ExePathUnit.h"

#include "platform/FileName.h"
#include "platform/ModuleFileName.h"

namespace {

constexpr std::string_view kSeparators = "\\:";

} // namespace

std::string ExeDirOf(std::string_view moduleFileName) {
  std::size_t end = platform::LastDelimiter(kSeparators, moduleFileName);
  // A root directory keeps its separator: one that starts the name or follows another separator.
  if (end > 1 && moduleFileName[end - 1] == '\\' &&
      !platform::IsDelimiter(kSeparators, moduleFileName, end - 1)) {
    --end;
  }
  return std::string(moduleFileName.substr(0, end));
}

std::string ExeIniPathOf(std::string_view moduleFileName) {
  const std::size_t last = platform::LastDelimiter(".\\:", moduleFileName);
  const bool hasExtension = last != 0 && moduleFileName[last - 1] == '.';
  return std::string(hasExtension ? moduleFileName.substr(0, last - 1) : moduleFileName) + ".ini";
}

std::string GetExeDir() {
  return ExeDirOf(platform::ModuleFileName());
}

std::string GetExeIniPath() {
  return ExeIniPathOf(platform::ModuleFileName());
}
