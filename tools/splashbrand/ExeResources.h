// An exe's resources: read from its resource section, and written back with those branding replaces.
#pragma once

#include "ByteReader.h"

#include <windows.h>

#include <optional>
#include <set>
#include <string>
#include <variant>

namespace splashbrand {

// A resource's name is a number or a text.
using ResourceName = std::variant<WORD, std::wstring>;

struct ResourceKey {
  ResourceName name;
  WORD language = 0;

  bool operator==(const ResourceKey&) const = default;
};

// Any resource of an exe: its type (a number or a text), name, language and bytes.
struct ExeResource {
  ResourceName type;
  ResourceKey key;
  Bytes bytes;
};

struct VersionResource {
  ResourceKey key;
  Bytes bytes;
};

// A block of a string table: its name (a number, see StringTable.h), language and bytes.
struct StringBlockResource {
  WORD name = 0;
  WORD language = 0;
  Bytes bytes;

  ResourceKey Key() const { return {name, language}; }
};

// The resources of an exe that branding replaces: its version blocks, its first icon group (the one
// the system shows for the file) with that group's images, and the ids of every other icon image; and
// every resource, those and the string table's blocks included, in the order the resource directory
// holds them.
struct BrandedResources {
  std::vector<VersionResource> versions;
  std::optional<ResourceKey> iconGroup;
  std::vector<ResourceKey> groupIcons;
  std::set<WORD> otherIconIds;
  std::vector<ExeResource> all;
};

struct BrandedResourcesRead {
  std::optional<BrandedResources> resources;
  // Why there are none: the exe cannot be loaded as a data file, or a resource read runs past it.
  std::wstring fault;
};

BrandedResourcesRead ReadBrandedResources(const std::wstring& exe);

// Whether the resource is of the type, a number such as RT_ICON.
bool IsOfType(const ExeResource& resource, LPCWSTR type);

// One resource update of a file with the system's update calls, which starts from no resources at all:
// the file ends up with exactly those put (deleting single resources is not reliable: Wine reads the
// file's resources only when the update is committed, and puts back those deleted). Whatever is not
// committed is discarded, and the file is left as it was.
class ResourceUpdate {
public:
  explicit ResourceUpdate(const std::wstring& file);
  ResourceUpdate(const ResourceUpdate&) = delete;
  ResourceUpdate& operator=(const ResourceUpdate&) = delete;
  ~ResourceUpdate();

  bool Opened() const { return handle_ != nullptr; }
  bool Put(LPCWSTR type, const ResourceKey& key, ByteView bytes);
  bool Put(const ExeResource& resource);
  bool Commit();

private:
  HANDLE handle_ = nullptr;
};

} // namespace splashbrand
