// An edit's hold on a file: a byte-range lock beyond the file's data, through a handle that shares all.
#include "platform/FileEditHold.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/win32/FileIdentity.h"
#include "platform/win32/Handles.h"
#include "platform/win32/SystemMessage.h"

#include <windows.h>

#include <optional>

namespace platform {

namespace {

// The locked byte: beyond any file's data, so that no reader or writer of the data meets the lock.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;
constexpr DWORD kLookStepMs = 10;

std::optional<FileIdentity> IdentityOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file, &info)) {
    return std::nullopt;
  }
  return IdentityIn(info);
}

HANDLE OpenShared(const TFilePath& path, DWORD access) {
  return ::CreateFileW(path.System().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool TryLock(HANDLE file) {
  OVERLAPPED at{};
  at.OffsetHigh = kLockOffsetHigh;
  return ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != FALSE;
}

void Unlock(HANDLE file) {
  OVERLAPPED at{};
  at.OffsetHigh = kLockOffsetHigh;
  ::UnlockFileEx(file, 0, 1, 0, &at);
}

} // namespace

struct TFileEditHold::THeld {
  explicit THeld(HANDLE file) : File(file) {}
  THeld(const THeld&) = delete;
  THeld& operator=(const THeld&) = delete;
  ~THeld() { Unlock(File.get()); }
  TUniqueFile File;
};

TFileEditHold::TFileEditHold(const TFilePath& path, unsigned waitMs) {
  const std::uint64_t until = MonotonicMilliseconds() + waitMs;
  for (;;) {
    auto held = std::make_unique<THeld>(OpenShared(path, GENERIC_READ));
    if (!held->File) {
      // Missing, or not to be opened: the read says which, with the system's reason.
      return;
    }
    if (TryLock(held->File.get())) {
      // The name may have come to name the file another edit saved while this one waited.
      const TUniqueFile now(OpenShared(path, FILE_READ_ATTRIBUTES));
      const std::optional<FileIdentity> identity = IdentityOf(held->File.get());
      if (now && identity && IdentityOf(now.get()) == identity) {
        FHeld = std::move(held);
        return;
      }
      continue;
    }
    if (::GetLastError() != ERROR_LOCK_VIOLATION || MonotonicMilliseconds() >= until) {
      const DWORD error = ::GetLastError();
      const std::string reason = error == ERROR_LOCK_VIOLATION
                                     ? "it is in use by another edit, which held it for more than " +
                                           std::to_string(waitMs / 1000) + " seconds"
                                     : WideToAnsi(SystemMessage(error, path.Wide()));
      throw EFileInUse("Cannot edit the file \"" + path.Ansi() + "\": " + reason);
    }
    ::Sleep(kLookStepMs);
  }
}

TFileEditHold::~TFileEditHold() = default;

} // namespace platform
