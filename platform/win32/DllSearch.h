// DLLs loaded from the system folder only.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace platform {

// Loads DLLs named without a path from the system folder only, never from the executable's folder,
// which holds files the user put there. Does nothing on systems without SetDefaultDllDirectories.
void RestrictDllSearchToSystem();

// The loader's call (LoadLibraryExW's file name and flags): a seam for tests, since Wine has every flag.
using TLoadLibrary = std::function<HMODULE(const std::wstring& file, DWORD flags)>;
HMODULE SystemLoadLibrary(const std::wstring& file, DWORD flags);

// Loads a DLL of the system folder. Where the system refuses the search flag LOAD_LIBRARY_SEARCH_SYSTEM32
// (Vista, and Windows 7 without update KB2533623, answer ERROR_INVALID_PARAMETER), the DLL is loaded by
// its full path in the system folder instead.
HMODULE LoadSystemLibrary(const std::wstring& name, const TLoadLibrary& load = SystemLoadLibrary);

} // namespace platform
