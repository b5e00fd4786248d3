// An edit's hold on a file: a mutex of the system's named after the file.
#include "platform/FileEditHold.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/win32/Handles.h"
#include "platform/win32/SystemMessage.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace platform {

namespace {

// The name by which the system knows the file or folder: its volume's and the file's own names as
// they are stored (whatever drive letter, short name or link led to it); empty when it cannot be
// opened.
std::wstring FinalName(const std::wstring& path) {
  const TUniqueFile file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file) {
    return {};
  }
  for (const DWORD volume : {DWORD{VOLUME_NAME_GUID}, DWORD{VOLUME_NAME_DOS}}) {
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(file.get(), name.data(), static_cast<DWORD>(name.size()),
                                               FILE_NAME_NORMALIZED | volume);
    if (length >= name.size()) {
      name.resize(length);
      length = ::GetFinalPathNameByHandleW(file.get(), name.data(), static_cast<DWORD>(name.size()),
                                           FILE_NAME_NORMALIZED | volume);
    }
    if (length > 0 && length < name.size()) {
      name.resize(length);
      return name;
    }
  }
  return {};
}

// The file's name as every edit of it finds it: a missing file by its folder's final name.
std::wstring EditedName(const TFilePath& path) {
  const std::wstring full = FullPathName(path).System();
  if (std::wstring name = FinalName(full); !name.empty()) {
    return name;
  }
  const std::size_t separator = full.find_last_of(L"\\/");
  if (separator == std::wstring::npos) {
    return full;
  }
  const std::wstring folder = FinalName(full.substr(0, separator + 1));
  return (folder.empty() ? full.substr(0, separator) : folder) + full.substr(separator);
}

// Names on Windows' file systems ignore case.
std::wstring Uppercase(const std::wstring& name) {
  const int length = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.c_str(),
                                     static_cast<int>(name.size()), nullptr, 0, nullptr, nullptr, 0);
  std::wstring upper(static_cast<std::size_t>(length), L'\0');
  ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.c_str(), static_cast<int>(name.size()),
                  upper.data(), length, nullptr, nullptr, 0);
  return upper;
}

// FNV-1a over the name's units, from two starting values: a name of fixed length for any path.
std::uint64_t Fnv1a(const std::wstring& text, std::uint64_t hash) {
  for (const wchar_t unit : text) {
    hash = (hash ^ static_cast<std::uint16_t>(unit)) * 0x100000001B3ULL;
  }
  return hash;
}

// In the global namespace, so that edits from every session of the machine meet.
std::wstring MutexName(const TFilePath& path) {
  const std::wstring name = Uppercase(EditedName(path));
  wchar_t mutex[96];
  std::swprintf(mutex, std::size(mutex), L"Global\\splashlauncher-settings-edit-%016llx%016llx",
                static_cast<unsigned long long>(Fnv1a(name, 0xCBF29CE484222325ULL)),
                static_cast<unsigned long long>(Fnv1a(name, 0x84222325CBF29CE4ULL)));
  return mutex;
}

} // namespace

struct TFileEditHold::THeld {
  explicit THeld(HANDLE mutex) : Mutex(mutex) {}
  THeld(const THeld&) = delete;
  THeld& operator=(const THeld&) = delete;
  ~THeld() { ::ReleaseMutex(Mutex.get()); }
  TUniqueHandle Mutex;
};

TFileEditHold::TFileEditHold(const TFilePath& path, unsigned waitMs) {
  TUniqueHandle mutex(::CreateMutexW(nullptr, FALSE, MutexName(path).c_str()));
  if (!mutex) {
    throw EFileInUse("Cannot hold the file \"" + path.Ansi() +
                     "\" against other edits: " + WideToAnsi(SystemMessage(::GetLastError(), path.Wide())));
  }
  // An edit that ended without letting go (a program killed) leaves the mutex abandoned, and so free.
  const DWORD waited = ::WaitForSingleObject(mutex.get(), waitMs);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    throw EFileInUse("The file \"" + path.Ansi() +
                     "\" is in use by another edit, which held it for more than " + WaitText(waitMs));
  }
  FHeld = std::make_unique<THeld>(mutex.release());
}

TFileEditHold::~TFileEditHold() = default;

} // namespace platform
