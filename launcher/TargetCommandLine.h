#pragma once

#include <string>

// The target's command line: its path between double-quote characters (one added only at an end
// that lacks it), a blank and "/ns". Converted through UTF-16 by the system's code page.
std::string TargetCommandLine(const std::string& targetPath);
