// A directory search through FindFirstFileW.
#include "platform/win32/FileSearch.h"

#include <windows.h>

namespace platform {

std::vector<std::u16string> FileNamesMatching(const TFilePath& pattern) {
  std::vector<std::u16string> names;
  WIN32_FIND_DATAW found{};
  // The basic information only: no short names looked up.
  const HANDLE search = ::FindFirstFileExW(pattern.System().c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    return names;
  }
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      const wchar_t* name = found.cFileName;
      names.emplace_back(name, name + std::char_traits<wchar_t>::length(name));
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

} // namespace platform
