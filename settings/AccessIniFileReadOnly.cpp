// TAccessIniFile for a program that only reads settings: its save writes nothing, so that the
// program links no code that creates, writes, moves or deletes a file.
#include "settings/AccessIniFile.h"

#include "platform/Errors.h"

namespace settings {

void TAccessIniFile::UpdateFile() {
  if (FLines.Text() != FLoadedText) {
    throw platform::EFCreateError("Cannot save the file \"" + FFileName.Ansi() +
                                  "\": this program only reads settings files");
  }
}

} // namespace settings
