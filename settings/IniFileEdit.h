#pragma once

#include "platform/FileEditHold.h"
#include "platform/FilePath.h"
#include "settings/AccessIniFile.h"

#include <functional>

namespace settings {

// One edit of a settings file from its read to its save. The file is held against other edits all
// the while (platform::TFileEditHold): a second edit of the same file waits for the first, for at most
// waitMs, and then edits the text the first saved, so that both changes land. edit makes the change
// on the lines read and answers whether to save them. Where the file was missing and another edit made
// it meanwhile, edit runs again on the file as it now is. Throws EFileInUse where another edit holds
// the file for longer, and the file's own errors.
void EditIniFile(const platform::TFilePath& path, const std::function<bool(TAccessIniFile&)>& edit,
                 unsigned waitMs = platform::kEditHoldWaitMs);

// Reads the file as no edit has it: under the same hold, for as long as the read takes, since a save's
// replace step may leave the name free for an instant (Windows' ReplaceFile moves the original away
// before the new file takes its name). A read waits for an edit under way, for at most waitMs.
void ReadIniFile(const platform::TFilePath& path, const std::function<void(TAccessIniFile&)>& read,
                 unsigned waitMs = platform::kEditHoldWaitMs);

} // namespace settings
