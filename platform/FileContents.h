#pragma once

#include "platform/Errors.h"
#include "platform/FilePath.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// How long a file caught in a save's replace step (held without sharing, or missing for an instant) is
// looked at again, and how often.
inline constexpr unsigned kSaveReplaceWaitMs = 500;
inline constexpr unsigned kSaveReplaceLookStepMs = 10;

// What a save may find under the file's name: a file it replaces or none (skCreateOrReplace), or none
// only (skCreateNew), for a save of text read from no file, which must not replace what another
// program made meanwhile.
enum TSaveKind : std::uint8_t { skCreateOrReplace, skCreateNew };

// A save with skCreateNew found a file under the name: nothing was written.
class EFileAppeared : public EFCreateError {
public:
  using EFCreateError::EFCreateError;
};

// Whether the file exists, looked for again as long as a save's replace step may keep it missing.
bool FileAppears(const TFilePath& path);

// All bytes of an existing file. The file is opened for reading while others may read, write, rename
// or delete it (a save replaces a file rather than writing into it, so the bytes read are one
// version's); one that another program holds without sharing is tried again for half a second.
// Failing that, EFOpenError names the file and the system's reason. Natively anything but a regular
// file is refused.
std::string LoadFileBytes(const TFilePath& path);

// Makes the file hold exactly the bytes, creating it when missing. A symbolic link is followed: the
// file it names is saved and the link stays. The bytes go to a new file in the same folder first,
// which then replaces the original, keeping the original's attributes (and on Windows its security
// settings), so that a reader finds the old bytes or the new ones, never a file half written (on
// Windows the replace step leaves the name free for an instant: a reader that must find a file takes
// the edit's hold, TFileEditHold). Whatever
// step fails, the file holds either its old bytes or the new ones under its own name, except where
// the system's replace step took the original away and neither can be put back: then the files that
// hold them stay and the error names them (the new bytes, and the old ones if the system kept them).
// No other temporary file stays behind. A folder that refuses a new file fails the save, as does a
// file the user may not write. Natively, a file of another owner that the user may write (which a
// new file could not take over) is written in place: room for the bytes is taken first, and a write
// that fails half way puts the old bytes back. Failures throw EFCreateError, naming the file and the
// system's reason; EFileAppeared for skCreateNew where a file is found.
void SaveFileBytes(const TFilePath& path, std::string_view bytes, TSaveKind kind = skCreateOrReplace);

#ifdef _WIN32
// The step of a save that swaps the new file in for an existing one: the system's ReplaceFileW, which
// may fail half way (see SaveFileBytesWith). Returns 0 on success, else the system's error code.
using TReplaceStep = std::function<std::uint32_t(const TFilePath& target, const TFilePath& replacement,
                                                 const TFilePath& backup)>;

// SaveFileBytes with the replace step given, so that each way it can fail can be tried.
void SaveFileBytesWith(const TFilePath& path, std::string_view bytes, const TReplaceStep& replace,
                       TSaveKind kind = skCreateOrReplace);
#endif

} // namespace platform
