// Questions about the file system: files and folders that exist, and two names of one file.
#pragma once

#include "platform/FilePath.h"

namespace platform {

// True when the path names an existing file: the system reports attributes for it and they do not
// mark a directory. A path that cannot be queried for another reason than not-found, bad path or
// bad name (a file held open by another process) counts as existing when a directory search finds
// it. The empty path does not exist.
bool FileExists(const TFilePath& path);

// True when the path names an existing folder.
bool DirectoryExists(const TFilePath& path);

// True when both paths name one and the same existing file, however each is written: letter case,
// "." and ".." parts, short names, or another hard link to it. False when either cannot be opened.
bool SameFile(const TFilePath& first, const TFilePath& second);

// The path made full as the system makes it: a relative path taken against the current folder, "."
// and ".." parts resolved. Whether the file exists plays no part; the empty path stays empty.
TFilePath FullPathName(const TFilePath& path);

} // namespace platform
