#include "ExeResources.h"

#include <exception>
#include <memory>

namespace splashbrand {

namespace {

struct ModuleFreer {
  void operator()(HMODULE module) const { ::FreeLibrary(module); }
};
using DataModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFreer>;

ResourceName NameOf(LPCWSTR name) {
  if (IS_INTRESOURCE(name)) {
    return static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  }
  return std::wstring(name);
}

LPCWSTR NamePointer(const ResourceName& name) {
  if (const WORD* id = std::get_if<WORD>(&name)) {
    return MAKEINTRESOURCEW(*id);
  }
  return std::get<std::wstring>(name).c_str();
}

// Enumeration callbacks are system frames: an exception is carried past them and rethrown after.
struct Enumeration {
  std::vector<ResourceKey> keys;
  std::exception_ptr fault;
};

BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR name, WORD language, LONG_PTR context) noexcept {
  auto& enumeration = *reinterpret_cast<Enumeration*>(context);
  try {
    enumeration.keys.push_back({NameOf(name), language});
    return TRUE;
  } catch (...) {
    enumeration.fault = std::current_exception();
    return FALSE;
  }
}

BOOL CALLBACK AddName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR context) noexcept {
  return ::EnumResourceLanguagesW(module, type, name, AddLanguage, context) ||
         !reinterpret_cast<Enumeration*>(context)->fault;
}

// Every name and language of one type, in the order the resource directory holds them.
std::vector<ResourceKey> KeysOf(HMODULE module, LPCWSTR type) {
  Enumeration enumeration;
  ::EnumResourceNamesW(module, type, AddName, reinterpret_cast<LONG_PTR>(&enumeration));
  if (enumeration.fault) {
    std::rethrow_exception(enumeration.fault);
  }
  return enumeration.keys;
}

Bytes BytesOf(HMODULE module, LPCWSTR type, const ResourceKey& key) {
  HRSRC resource = ::FindResourceExW(module, type, NamePointer(key.name), key.language);
  HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
  const auto* data = static_cast<const std::uint8_t*>(loaded ? ::LockResource(loaded) : nullptr);
  return data ? Bytes(data, data + ::SizeofResource(module, resource)) : Bytes();
}

constexpr std::size_t kGroupHeaderSize = 6;
constexpr std::size_t kGroupEntrySize = 14;

// The icon ids a group resource lists.
std::set<WORD> GroupIconIds(ByteView group) {
  std::set<WORD> ids;
  const std::size_t count = group.size() < kGroupHeaderSize ? 0 : Read16(group, 4);
  for (std::size_t index = 0; index < count; ++index) {
    const std::size_t entry = kGroupHeaderSize + kGroupEntrySize * index;
    if (entry + kGroupEntrySize > group.size()) {
      break;
    }
    ids.insert(Read16(group, entry + 12));
  }
  return ids;
}

} // namespace

std::optional<BrandedResources> ReadBrandedResources(const std::wstring& exe) {
  const DataModule module(
      ::LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  if (!module) {
    return std::nullopt;
  }
  BrandedResources resources;
  for (ResourceKey& key : KeysOf(module.get(), RT_VERSION)) {
    Bytes bytes = BytesOf(module.get(), RT_VERSION, key);
    resources.versions.push_back({std::move(key), std::move(bytes)});
  }
  std::set<WORD> groupIds;
  const std::vector<ResourceKey> groups = KeysOf(module.get(), RT_GROUP_ICON);
  if (!groups.empty()) {
    resources.iconGroup = groups.front();
    groupIds = GroupIconIds(BytesOf(module.get(), RT_GROUP_ICON, groups.front()));
  }
  for (ResourceKey& icon : KeysOf(module.get(), RT_ICON)) {
    const WORD* id = std::get_if<WORD>(&icon.name);
    if (id && groupIds.contains(*id)) {
      resources.groupIcons.push_back(std::move(icon));
    } else if (id) {
      resources.otherIconIds.insert(*id);
    }
  }
  return resources;
}

ResourceUpdate::ResourceUpdate(const std::wstring& file)
    : handle_(::BeginUpdateResourceW(file.c_str(), FALSE)) {}

ResourceUpdate::~ResourceUpdate() {
  if (handle_) {
    ::EndUpdateResourceW(handle_, TRUE);
  }
}

bool ResourceUpdate::Put(LPCWSTR type, const ResourceKey& key, ByteView bytes) {
  // The system's declaration takes a non-const pointer but only reads the bytes.
  void* data = bytes.empty() ? nullptr : const_cast<std::uint8_t*>(bytes.data());
  return ::UpdateResourceW(handle_, type, NamePointer(key.name), key.language, data,
                           static_cast<DWORD>(bytes.size()));
}

bool ResourceUpdate::Commit() {
  const BOOL written = ::EndUpdateResourceW(handle_, FALSE);
  handle_ = nullptr;
  return written;
}

} // namespace splashbrand
