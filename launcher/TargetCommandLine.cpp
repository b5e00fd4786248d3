#include "launcher/TargetCommandLine.h"

#include "platform/CodePage.h"
#include "strings/StringUnitLight.h"

std::string TargetCommandLine(const std::string& targetPath) {
  return platform::WideToAnsi(EnsureEnclosed(platform::AnsiToWide(targetPath), u"\"") + u" /ns");
}
