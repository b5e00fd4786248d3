// The save of TAccessIniFile, for the programs that write settings (the launcher links none).
#include "settings/AccessIniFile.h"

void TAccessIniFile::UpdateFile() {
  const std::string text = FLines.Text();
  if (text == FLoadedText) {
    return;
  }
  // Lines read from no file are saved only where there still is none, so that a file another
  // program made meanwhile is never replaced by text that did not come from it.
  WriteTextFile(FFileName, FFormat, text, FBreaks,
                FFound ? platform::skCreateOrReplace : platform::skCreateNew);
  FFound = true;
}
