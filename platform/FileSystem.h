#pragma once

#include <string>

namespace platform {

// True when the path names an existing file: the system reports attributes for it and they do not
// mark a directory. A path that cannot be queried for another reason than not-found, bad path or
// bad name (a file held open by another process) counts as existing when a directory search finds
// it. The empty path does not exist.
bool FileExists(const std::string& path);

} // namespace platform
