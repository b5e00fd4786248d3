// The wait for a settings file that a save is replacing.
#include "platform/FileContents.h"
#include "platform/FileSystem.h"

#include <chrono>
#include <thread>

namespace platform {

bool FileAppears(const TFilePath& path) {
  for (unsigned waited = 0;; waited += kSaveReplaceLookStepMs) {
    if (FileExists(path)) {
      return true;
    }
    if (waited >= kSaveReplaceWaitMs) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kSaveReplaceLookStepMs));
  }
}

} // namespace platform
