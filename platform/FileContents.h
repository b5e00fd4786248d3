#pragma once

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

// Whether the file exists, looked for again as long as a save's replace step may keep it missing.
bool FileAppears(const TFilePath& path);

// All bytes of an existing file. The file is opened for reading while others may read, write, rename
// or delete it (a save replaces a file rather than writing into it, so the bytes read are one
// version's); one that another program holds without sharing is tried again for half a second.
// Failing that, EFOpenError names the file and the system's reason. Natively anything but a regular
// file is refused.
std::string LoadFileBytes(const TFilePath& path);

// Makes the file hold exactly the bytes, creating it when missing. The bytes go to a new file in the
// same folder first, which then replaces the original, keeping the original's attributes (and on
// Windows its security settings). Whatever step fails, the file holds either its old bytes or the new
// ones under its own name, except where the system's replace step took the original away and neither
// can be put back: then the files that hold them stay and the error names them (the new bytes, and the
// old ones if the system kept them). No other temporary file stays behind. Only when the folder refuses a new
// file while the file itself is writable are the bytes written into the file in place; room for them is taken
// first, and a write that fails half way puts the old bytes back. Failures throw EFCreateError, naming the
// file and the system's reason.
void SaveFileBytes(const TFilePath& path, std::string_view bytes);

#ifdef _WIN32
// The step of a save that swaps the new file in for an existing one: the system's ReplaceFileW, which
// may fail half way (see SaveFileBytesWith). Returns 0 on success, else the system's error code.
using TReplaceStep = std::function<std::uint32_t(const TFilePath& target, const TFilePath& replacement,
                                                 const TFilePath& backup)>;

// SaveFileBytes with the replace step given, so that each way it can fail can be tried.
void SaveFileBytesWith(const TFilePath& path, std::string_view bytes, const TReplaceStep& replace);
#endif

} // namespace platform
