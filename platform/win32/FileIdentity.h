// The identity of a file on Windows: its volume and its index.
#pragma once

#include <windows.h>

namespace platform {

// The volume and the file's index on it: what the system itself tells one file from another by.
struct FileIdentity {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;

  bool operator==(const FileIdentity&) const = default;
};

inline FileIdentity IdentityIn(const BY_HANDLE_FILE_INFORMATION& information) {
  return {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

} // namespace platform
