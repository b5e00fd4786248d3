// What the system's version and resource calls read from a built or branded exe.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace brand {

using Bytes = std::vector<std::uint8_t>;

// What the system's version API reads from a file.
struct VersionInfo {
  std::array<WORD, 4> fileVersion{};
  std::array<WORD, 4> productVersion{};
  std::map<std::wstring, std::wstring> strings; // of the first translation
};
std::optional<VersionInfo> ReadVersionInfo(const std::filesystem::path& exe);

// One image of the exe's first icon group: the group entry's fields and the icon resource's bytes and
// id (0 for an image of an .ico file).
struct GroupImage {
  BYTE width = 0;
  BYTE height = 0;
  BYTE colorCount = 0;
  WORD planes = 0;
  WORD bitCount = 0;
  DWORD bytesInRes = 0;
  Bytes bytes;
  WORD id = 0;
};
std::vector<GroupImage> ReadIconGroup(const std::filesystem::path& exe);

// An .ico file's images in the same form.
std::vector<GroupImage> ReadIcoFile(const std::filesystem::path& ico);

// The ids of every icon image the exe holds, whichever group lists it.
std::set<WORD> IconIds(const std::filesystem::path& exe);

// One resource's bytes; empty when there is none.
Bytes ResourceBytes(const std::filesystem::path& exe, LPCWSTR type, LPCWSTR name);

// One resource's bytes in one language, as FindResourceExW finds it; empty when there is none.
Bytes ResourceBytes(const std::filesystem::path& exe, LPCWSTR type, LPCWSTR name, WORD language);

// A string of the exe's string table in one language, read from the block FindResourceExW finds as
// the launcher reads it: nothing when it finds none, empty when the block holds the string empty.
std::optional<std::wstring> StringResource(const std::filesystem::path& exe, WORD id, WORD language);

// The languages the exe holds a resource in, as the resource directory lists them.
std::set<WORD> ResourceLanguages(const std::filesystem::path& exe, LPCWSTR type, LPCWSTR name);

// The raw bytes of a named section of a PE file.
Bytes SectionBytes(const std::filesystem::path& exe, const char* name);

Bytes FileBytes(const std::filesystem::path& path);

} // namespace brand
