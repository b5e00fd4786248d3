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
