// Saving a line list: apart from the list, so that a program that only reads links no file writing.
#include "platform/FileContents.h"
#include "platform/StringList.h"

namespace platform {

void TStrings::SaveToFile(const TFilePath& path) const {
  SaveFileBytes(path, Text());
}

} // namespace platform
