#include "launcher/ExePathUnit.h"

#include "platform/FileName.h"
#include "platform/ModuleFileName.h"

namespace {

constexpr std::string_view kSeparators = "\\:";

} // namespace

std::string ExeDirOf(std::string_view ModuleFileName) {
  std::size_t end = platform::LastDelimiter(kSeparators, ModuleFileName);
  // A root directory keeps its separator: one that starts the name or follows another separator.
  if (end > 1 && ModuleFileName[end - 1] == '\\' &&
      !platform::IsDelimiter(kSeparators, ModuleFileName, end - 1)) {
    --end;
  }
  return std::string(ModuleFileName.substr(0, end));
}

std::string ExeIniPathOf(std::string_view ModuleFileName) {
  const std::size_t last = platform::LastDelimiter(".\\:", ModuleFileName);
  const bool hasExtension = last != 0 && ModuleFileName[last - 1] == '.';
  return std::string(hasExtension ? ModuleFileName.substr(0, last - 1) : ModuleFileName) + ".ini";
}

std::string GetExeDir() {
  return ExeDirOf(platform::ModuleFileName());
}

std::string GetExeIniPath() {
  return ExeIniPathOf(platform::ModuleFileName());
}
