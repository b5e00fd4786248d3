// What the system's version and resource calls read from a built or branded exe.
#include "support/ExeInspection.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace brand {

namespace {

struct ModuleFreer {
  void operator()(HMODULE module) const { ::FreeLibrary(module); }
};
using DataModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFreer>;

DataModule LoadAsData(const std::filesystem::path& exe) {
  return DataModule(
      ::LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

Bytes LoadedBytes(HMODULE module, HRSRC resource) {
  HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
  const auto* data = static_cast<const std::uint8_t*>(loaded ? ::LockResource(loaded) : nullptr);
  return data ? Bytes(data, data + ::SizeofResource(module, resource)) : Bytes();
}

Bytes ModuleResource(HMODULE module, LPCWSTR type, LPCWSTR name) {
  return LoadedBytes(module, ::FindResourceW(module, name, type));
}

BOOL CALLBACK TakeFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR context) noexcept {
  *reinterpret_cast<LPCWSTR*>(context) = name;
  return FALSE;
}

// A set that cannot grow ends the enumeration: no exception may pass the system's frames.
BOOL CALLBACK AddIconId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR context) noexcept {
  try {
    if (IS_INTRESOURCE(name)) {
      reinterpret_cast<std::set<WORD>*>(context)->insert(
          static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
    }
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR context) noexcept {
  try {
    reinterpret_cast<std::set<WORD>*>(context)->insert(language);
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

template <typename T> T Field(const Bytes& bytes, std::size_t offset) {
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

std::array<WORD, 4> Numbers(DWORD high, DWORD low) {
  return {HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low)};
}

} // namespace

Bytes FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::optional<VersionInfo> ReadVersionInfo(const std::filesystem::path& exe) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  std::vector<std::uint8_t> block(size);
  if (size == 0 || !::GetFileVersionInfoW(exe.c_str(), 0, size, block.data())) {
    return std::nullopt;
  }
  VersionInfo info;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed) {
    return std::nullopt;
  }
  info.fileVersion = Numbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
  info.productVersion = Numbers(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
  WORD* translation = nullptr;
  if (!::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                        &length) ||
      length < 4) {
    return info;
  }
  wchar_t table[16];
  ::swprintf(table, 16, L"%04x%04x", translation[0], translation[1]);
  for (const wchar_t* key : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
                             L"LegalCopyright", L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
    const std::wstring query = std::wstring(L"\\StringFileInfo\\") + table + L"\\" + key;
    wchar_t* text = nullptr;
    if (::VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&text), &length) && text) {
      info.strings[key] = text;
    }
  }
  return info;
}

std::vector<GroupImage> ReadIconGroup(const std::filesystem::path& exe) {
  const DataModule module = LoadAsData(exe);
  LPCWSTR first = nullptr;
  if (!module) {
    return {};
  }
  ::EnumResourceNamesW(module.get(), RT_GROUP_ICON, TakeFirstName, reinterpret_cast<LONG_PTR>(&first));
  const Bytes group = first ? ModuleResource(module.get(), RT_GROUP_ICON, first) : Bytes();
  std::vector<GroupImage> images;
  for (std::size_t entry = 6;
       group.size() >= 6 && entry + 14 <= group.size() && images.size() < Field<WORD>(group, 4);
       entry += 14) {
    GroupImage image{group[entry],
                     group[entry + 1],
                     group[entry + 2],
                     Field<WORD>(group, entry + 4),
                     Field<WORD>(group, entry + 6),
                     Field<DWORD>(group, entry + 8),
                     ModuleResource(module.get(), RT_ICON, MAKEINTRESOURCEW(Field<WORD>(group, entry + 12))),
                     Field<WORD>(group, entry + 12)};
    images.push_back(std::move(image));
  }
  return images;
}

std::set<WORD> IconIds(const std::filesystem::path& exe) {
  std::set<WORD> ids;
  const DataModule module = LoadAsData(exe);
  if (module) {
    ::EnumResourceNamesW(module.get(), RT_ICON, AddIconId, reinterpret_cast<LONG_PTR>(&ids));
  }
  return ids;
}

std::vector<GroupImage> ReadIcoFile(const std::filesystem::path& ico) {
  const Bytes file = FileBytes(ico);
  std::vector<GroupImage> images;
  for (std::size_t entry = 6; entry + 16 <= file.size() && images.size() < Field<WORD>(file, 4);
       entry += 16) {
    const DWORD size = Field<DWORD>(file, entry + 8);
    const DWORD offset = Field<DWORD>(file, entry + 12);
    GroupImage image{file[entry],
                     file[entry + 1],
                     file[entry + 2],
                     Field<WORD>(file, entry + 4),
                     Field<WORD>(file, entry + 6),
                     size,
                     Bytes(file.begin() + offset, file.begin() + offset + size)};
    images.push_back(std::move(image));
  }
  return images;
}

Bytes ResourceBytes(const std::filesystem::path& exe, LPCWSTR type, LPCWSTR name) {
  const DataModule module = LoadAsData(exe);
  return module ? ModuleResource(module.get(), type, name) : Bytes();
}

Bytes ResourceBytes(const std::filesystem::path& exe, LPCWSTR type, LPCWSTR name, WORD language) {
  const DataModule module = LoadAsData(exe);
  return module ? LoadedBytes(module.get(), ::FindResourceExW(module.get(), type, name, language)) : Bytes();
}

std::optional<std::wstring> StringResource(const std::filesystem::path& exe, WORD id, WORD language) {
  const Bytes block = ResourceBytes(exe, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), language);
  if (block.empty()) {
    return std::nullopt;
  }
  // Sixteen strings, each its count of UTF-16 units and those units.
  std::size_t at = 0;
  for (WORD place = 0; place < id % 16 && at + 2 <= block.size(); ++place) {
    at += 2 + 2 * std::size_t{Field<WORD>(block, at)};
  }
  if (at + 2 > block.size() || at + 2 + 2 * std::size_t{Field<WORD>(block, at)} > block.size()) {
    return std::nullopt;
  }
  std::wstring text(Field<WORD>(block, at), L'\0');
  std::memcpy(text.data(), block.data() + at + 2, 2 * text.size());
  return text;
}

std::set<WORD> ResourceLanguages(const std::filesystem::path& exe, LPCWSTR type, LPCWSTR name) {
  std::set<WORD> languages;
  const DataModule module = LoadAsData(exe);
  if (module) {
    ::EnumResourceLanguagesW(module.get(), type, name, AddLanguage, reinterpret_cast<LONG_PTR>(&languages));
  }
  return languages;
}

Bytes SectionBytes(const std::filesystem::path& exe, const char* name) {
  const Bytes file = FileBytes(exe);
  const auto peOffset = Field<DWORD>(file, 0x3C);
  const auto sections = Field<WORD>(file, peOffset + 6);
  const auto optionalSize = Field<WORD>(file, peOffset + 20);
  const std::size_t table = peOffset + 24 + optionalSize;
  for (std::size_t index = 0; index < sections; ++index) {
    const std::size_t header = table + 40 * index;
    if (std::strncmp(reinterpret_cast<const char*>(file.data() + header), name, 8) == 0) {
      const auto size = Field<DWORD>(file, header + 16);
      const auto offset = Field<DWORD>(file, header + 20);
      return Bytes(file.begin() + offset, file.begin() + offset + size);
    }
  }
  return {};
}

} // namespace brand
