// An exe's resources: read from its resource section, and written back with those branding replaces.
#include "ExeResources.h"

#include "Files.h"
#include "IconFile.h"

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

// Whether [data, data + size) lies in committed, readable memory of the module's own mapping: a
// resource's size is whatever the file declares, and may run past the end of the image.
bool WithinModule(HMODULE module, const std::uint8_t* data, std::size_t size) {
  // A module loaded as data carries flags in its handle's low bits.
  const auto* base = reinterpret_cast<const void*>(reinterpret_cast<ULONG_PTR>(module) & ~ULONG_PTR{3});
  const std::uint8_t* at = data;
  MEMORY_BASIC_INFORMATION region{};
  while (::VirtualQuery(at, &region, sizeof region) == sizeof region && region.AllocationBase == base &&
         region.State == MEM_COMMIT && (region.Protect & (PAGE_NOACCESS | PAGE_GUARD)) == 0) {
    const auto* regionEnd = static_cast<const std::uint8_t*>(region.BaseAddress) + region.RegionSize;
    if (size <= static_cast<std::size_t>(regionEnd - at)) {
      return true;
    }
    size -= static_cast<std::size_t>(regionEnd - at);
    at = regionEnd;
  }
  return false;
}

// The resource's bytes, none when it is missing, nothing when its size runs past the image.
std::optional<Bytes> BytesOf(HMODULE module, LPCWSTR type, const ResourceKey& key) {
  HRSRC resource = ::FindResourceExW(module, type, NamePointer(key.name), key.language);
  HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
  const auto* data = static_cast<const std::uint8_t*>(loaded ? ::LockResource(loaded) : nullptr);
  if (!data) {
    return Bytes();
  }
  const std::size_t size = ::SizeofResource(module, resource);
  if (!WithinModule(module, data, size)) {
    return std::nullopt;
  }
  return Bytes(data, data + size);
}

// The icon ids a group resource lists.
std::set<WORD> GroupIconIds(ByteView group) {
  std::set<WORD> ids;
  for (const GroupIconEntry& entry : ReadGroupIconResource(group)) {
    ids.insert(entry.id);
  }
  return ids;
}

struct TypeEnumeration {
  std::vector<ResourceName> types;
  std::exception_ptr fault;
};

BOOL CALLBACK AddType(HMODULE, LPWSTR type, LONG_PTR context) noexcept {
  auto& enumeration = *reinterpret_cast<TypeEnumeration*>(context);
  try {
    enumeration.types.push_back(NameOf(type));
    return TRUE;
  } catch (...) {
    enumeration.fault = std::current_exception();
    return FALSE;
  }
}

// Every type of resource the module holds.
std::vector<ResourceName> TypesOf(HMODULE module) {
  TypeEnumeration enumeration;
  ::EnumResourceTypesW(module, AddType, reinterpret_cast<LONG_PTR>(&enumeration));
  if (enumeration.fault) {
    std::rethrow_exception(enumeration.fault);
  }
  return enumeration.types;
}

} // namespace

BrandedResourcesRead ReadBrandedResources(const std::wstring& exe) {
  BrandedResourcesRead read;
  const DataModule module(
      ::LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  if (!module) {
    read.fault = L"cannot be loaded: " + SystemMessage(::GetLastError(), exe);
    return read;
  }
  BrandedResources resources;
  for (ResourceKey& key : KeysOf(module.get(), RT_VERSION)) {
    std::optional<Bytes> bytes = BytesOf(module.get(), RT_VERSION, key);
    if (!bytes) {
      read.fault = L"its version information runs past the end of the file";
      return read;
    }
    resources.versions.push_back({std::move(key), std::move(*bytes)});
  }
  std::set<WORD> groupIds;
  const std::vector<ResourceKey> groups = KeysOf(module.get(), RT_GROUP_ICON);
  if (!groups.empty()) {
    resources.iconGroup = groups.front();
    const std::optional<Bytes> group = BytesOf(module.get(), RT_GROUP_ICON, groups.front());
    if (!group) {
      read.fault = L"its icon group runs past the end of the file";
      return read;
    }
    groupIds = GroupIconIds(*group);
  }
  for (ResourceKey& icon : KeysOf(module.get(), RT_ICON)) {
    const WORD* id = std::get_if<WORD>(&icon.name);
    if (id && groupIds.contains(*id)) {
      resources.groupIcons.push_back(std::move(icon));
    } else if (id) {
      resources.otherIconIds.insert(*id);
    }
  }
  for (const ResourceName& type : TypesOf(module.get())) {
    for (ResourceKey& key : KeysOf(module.get(), NamePointer(type))) {
      std::optional<Bytes> bytes = BytesOf(module.get(), NamePointer(type), key);
      if (!bytes) {
        read.fault = L"a resource of it runs past the end of the file";
        return read;
      }
      resources.all.push_back({type, std::move(key), std::move(*bytes)});
    }
  }
  read.resources = std::move(resources);
  return read;
}

ResourceUpdate::ResourceUpdate(const std::wstring& file)
    : handle_(::BeginUpdateResourceW(file.c_str(), TRUE)) {}

ResourceUpdate::~ResourceUpdate() {
  if (handle_) {
    ::EndUpdateResourceW(handle_, TRUE);
  }
}

bool ResourceUpdate::Put(LPCWSTR type, const ResourceKey& key, ByteView bytes) {
  // The system's declaration takes a non-const pointer but only reads the bytes.
  void* data = const_cast<std::uint8_t*>(bytes.data());
  return ::UpdateResourceW(handle_, type, NamePointer(key.name), key.language, data,
                           static_cast<DWORD>(bytes.size()));
}

bool ResourceUpdate::Put(const ExeResource& resource) {
  return Put(NamePointer(resource.type), resource.key, resource.bytes);
}

bool IsOfType(const ExeResource& resource, LPCWSTR type) {
  const WORD* id = std::get_if<WORD>(&resource.type);
  return id != nullptr && IS_INTRESOURCE(type) && *id == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(type));
}

bool ResourceUpdate::Commit() {
  const BOOL written = ::EndUpdateResourceW(handle_, FALSE);
  handle_ = nullptr;
  return written;
}

} // namespace splashbrand
