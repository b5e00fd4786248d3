#include "launcher/TargetCommandLine.h"

#include "platform/CodePage.h"
#include "strings/StringUnitLight.h"

std::string TargetCommandLine(const std::string& TargetPath) {
  return platform::WideToAnsi(EnsureEnclosed(platform::AnsiToWide(TargetPath), u"\"") + u" /ns");
}
