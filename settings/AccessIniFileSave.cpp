// The save of TAccessIniFile, for the programs that write settings (the launcher links none).
#include "settings/AccessIniFile.h"

namespace settings {

namespace {

// Whether the text is the lines' Text, compared without making that text.
bool IsTextOf(const platform::TStrings& lines, std::string_view text) {
  std::size_t at = 0;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string line = lines.Get(i) + "\r\n";
    if (text.substr(at, line.size()) != line) {
      return false;
    }
    at += line.size();
  }
  return at == text.size();
}

} // namespace

void TAccessIniFile::UpdateFile() {
  if (IsTextOf(FLines, FLoadedText)) {
    return;
  }
  // Lines read from no file are saved only where there still is none, so that a file another
  // program made meanwhile is never replaced by text that did not come from it.
  WriteTextFile(FFileName, FFormat, FLines, FBreaks,
                FFound ? platform::skCreateOrReplace : platform::skCreateNew);
  FFound = true;
}

} // namespace settings
