#pragma once

#include <string>
#include <string_view>

namespace platform {

// All bytes of an existing file. The file is opened for reading while others may read it but not
// write it; failing that, EFOpenError names the file and the system's reason. Natively, where files
// cannot be locked against writers, anything but a regular file is refused.
std::string LoadFileBytes(const std::string& path);

// Makes the file hold exactly the bytes, creating it when missing. The bytes go to a new file in the
// same folder first, which then replaces the original, keeping the original's attributes (and on
// Windows its security settings): a save that fails at any point leaves the old file as it was and
// no new file behind. Only when the folder refuses a new file while the file itself is writable are
// the bytes written into the file in place. Failures throw EFCreateError, naming the file and the
// system's reason.
void SaveFileBytes(const std::string& path, std::string_view bytes);

} // namespace platform
