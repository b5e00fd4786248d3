// Wine has every search flag, so the fallback of a system without them is shown through the seam
// that records what the loader is asked.
#include "platform/win32/DllSearch.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct LoaderCall {
  std::wstring file;
  DWORD flags;
  bool operator==(const LoaderCall&) const = default;
};

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH];
  return std::wstring(folder, ::GetSystemDirectoryW(folder, MAX_PATH));
}

TEST(LoadSystemLibrary, SeamOnASystemWithoutTheSearchFlagsLoadsByTheSystemFolderPath) {
  const HMODULE loaded = reinterpret_cast<HMODULE>(0x10000);
  const struct {
    const char* what;
    DWORD refusal; // what the first call fails with; 0 where it succeeds
    std::vector<LoaderCall> calls;
    HMODULE result;
  } cases[] = {
      {"the flag taken", 0, {{L"shell32.dll", LOAD_LIBRARY_SEARCH_SYSTEM32}}, loaded},
      {"the flag refused",
       ERROR_INVALID_PARAMETER,
       {{L"shell32.dll", LOAD_LIBRARY_SEARCH_SYSTEM32}, {SystemFolder() + L"\\shell32.dll", 0}},
       loaded},
      {"the file missing", ERROR_MOD_NOT_FOUND, {{L"shell32.dll", LOAD_LIBRARY_SEARCH_SYSTEM32}}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<LoaderCall> calls;
    const HMODULE result =
        platform::LoadSystemLibrary(L"shell32.dll", [&](const std::wstring& file, DWORD flags) {
          calls.push_back({file, flags});
          if (calls.size() == 1 && c.refusal != 0) {
            ::SetLastError(c.refusal);
            return HMODULE{};
          }
          return loaded;
        });
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(result, c.result);
  }
}

TEST(LoadSystemLibrary, LoadsTheSystemsShell) {
  const HMODULE shell = platform::LoadSystemLibrary(L"shell32.dll");
  ASSERT_NE(shell, nullptr);
  EXPECT_NE(::GetProcAddress(shell, "ShellExecuteExW"), nullptr);
  ::FreeLibrary(shell);
}

} // namespace
