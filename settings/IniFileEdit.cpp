// An edit of a settings file held against other edits from its read to its save.
#include "settings/IniFileEdit.h"

#include "platform/Clock.h"
#include "platform/FileContents.h"

namespace settings {

void EditIniFile(const platform::TFilePath& path, const std::function<bool(TAccessIniFile&)>& edit,
                 unsigned waitMs) {
  const std::uint64_t until = platform::MonotonicMilliseconds() + waitMs;
  for (;;) {
    const std::uint64_t now = platform::MonotonicMilliseconds();
    const platform::TFileEditHold hold(path, static_cast<unsigned>(until > now ? until - now : 0));
    TAccessIniFile ini(path);
    if (!edit(ini)) {
      return;
    }
    // A missing file holds nothing, so two edits may both find none; the one that saves second edits
    // the file the first made rather than replace it.
    try {
      ini.UpdateFile();
      return;
    } catch (const platform::EFileAppeared&) {
      if (platform::MonotonicMilliseconds() >= until) {
        throw;
      }
    }
  }
}

void ReadIniFile(const platform::TFilePath& path, const std::function<void(TAccessIniFile&)>& read,
                 unsigned waitMs) {
  const platform::TFileEditHold hold(path, waitMs);
  TAccessIniFile ini(path);
  read(ini);
}

} // namespace settings
