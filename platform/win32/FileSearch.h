// The files one directory search finds.
#pragma once

#include "platform/FilePath.h"

#include <string>
#include <vector>

namespace platform {

// The names, without their folder, of the files (not folders) that one directory search for the
// pattern finds ("*" and "?" as the system reads them); none when the folder cannot be searched.
std::vector<std::u16string> FileNamesMatching(const TFilePath& pattern);

} // namespace platform
