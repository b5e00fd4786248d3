// The brand the build-time branding test gives the launcher, as the tests expect to read it back.
#pragma once

#include <windows.h>

#include <array>

namespace brand {

// The brand both ways apply: tests/brand/CMakeLists.txt gives the same values to the branded build.
inline constexpr auto kName = L"Acme Viewer";
inline constexpr auto kCompany = L"Acme Ltd.";
inline constexpr auto kDescription = L"Acme \"Viewer\" \\ launcher";
inline constexpr auto kProduct = L"Acme \u88FD\u54C1 \u0412\u044C\u044E\u0435\u0440 \U0001F680";
inline constexpr auto kCopyright = L"\u00A9 2026 Acme";
inline constexpr auto kVersion = L"2.3.4.5";
inline constexpr auto kCaption = L"Acme \"\u0412\u044C\u044E\u0435\u0440\" \\ \U0001F680";
inline constexpr std::array<WORD, 4> kVersionNumbers = {2, 3, 4, 5};

} // namespace brand
