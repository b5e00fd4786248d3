// The DLL search restricted to the system folder, and libraries loaded from it.
#include "platform/win32/DllSearch.h"

#include <windows.h>

namespace platform {

void RestrictDllSearchToSystem() {
  // Looked up at run time: Vista and an unpatched Windows 7 lack it.
  using TSetDefaultDllDirectories = BOOL(WINAPI*)(DWORD);
  constexpr DWORD kSearchSystem32 = 0x00000800; // LOAD_LIBRARY_SEARCH_SYSTEM32
  const FARPROC address = ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
  if (address != nullptr) {
    reinterpret_cast<TSetDefaultDllDirectories>(reinterpret_cast<void (*)()>(address))(kSearchSystem32);
  }
}

} // namespace platform

namespace platform {

HMODULE SystemLoadLibrary(const std::wstring& file, DWORD flags) {
  return ::LoadLibraryExW(file.c_str(), nullptr, flags);
}

HMODULE LoadSystemLibrary(const std::wstring& name, const TLoadLibrary& load) {
  constexpr DWORD kSearchSystem32 = 0x00000800; // LOAD_LIBRARY_SEARCH_SYSTEM32
  if (HMODULE module = load(name, kSearchSystem32);
      module != nullptr || ::GetLastError() != ERROR_INVALID_PARAMETER) {
    return module;
  }
  std::wstring folder(MAX_PATH, L'\0');
  const UINT length = ::GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
  if (length == 0 || length >= folder.size()) {
    return nullptr;
  }
  folder.resize(length);
  return load(folder + L"\\" + name, 0);
}

} // namespace platform
