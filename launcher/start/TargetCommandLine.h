// The command line the program is started with, built from the launcher's own.
#pragma once

#include <string>
#include <string_view>

namespace launcher::start {

// The text that follows the program's own name on a command line: the name is skipped as the system
// reads it (up to the closing double quote when it begins with one, else up to the first blank or
// tab), then the blanks and tabs after it. The rest comes back exactly as written.
std::u16string_view ArgumentsAfterProgramName(std::u16string_view commandLine);

// What follows the target's path on its command line: "/ns", then one blank and the arguments when
// there are any.
std::u16string TargetParameters(std::u16string_view arguments);

// The target's command line: its path between double-quote characters (one added only at an end
// that lacks it), a blank and the parameters above.
std::u16string TargetCommandLine(std::u16string_view targetPath, std::u16string_view arguments = {});

} // namespace launcher::start
