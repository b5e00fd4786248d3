// The program's command line: its path, /ns, and the launcher's own arguments.
#include "launcher/start/TargetCommandLine.h"

#include "strings/StringUnitLight.h"

namespace launcher::start {

namespace {

bool IsBlankOrTab(char16_t c) {
  return c == u' ' || c == u'\t';
}

} // namespace

std::u16string_view ArgumentsAfterProgramName(std::u16string_view commandLine) {
  std::size_t end = 0;
  if (!commandLine.empty() && commandLine.front() == u'"') {
    const std::size_t closing = commandLine.find(u'"', 1);
    end = closing == std::u16string_view::npos ? commandLine.size() : closing + 1;
  } else {
    while (end < commandLine.size() && !IsBlankOrTab(commandLine[end])) {
      ++end;
    }
  }
  while (end < commandLine.size() && IsBlankOrTab(commandLine[end])) {
    ++end;
  }
  return commandLine.substr(end);
}

std::u16string TargetParameters(std::u16string_view arguments) {
  std::u16string parameters = u"/ns";
  if (!arguments.empty()) {
    parameters += u' ';
    parameters += arguments;
  }
  return parameters;
}

std::u16string TargetCommandLine(std::u16string_view targetPath, std::u16string_view arguments) {
  return strings::EnsureEnclosed(targetPath, u"\"") + u" " + TargetParameters(arguments);
}

} // namespace launcher::start
