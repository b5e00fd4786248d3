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
};

struct VersionResource {
  ResourceKey key;
  Bytes bytes;
};

struct StringBlockResource {
  ResourceKey key;
  Bytes bytes;
};

// The resources of an exe that branding replaces: its version blocks, the string table blocks that
// hold the built-in caption (one for each language), its first icon group (the one the system shows
// for the file) with that group's images, and the ids of every other icon image.
struct BrandedResources {
  std::vector<VersionResource> versions;
  std::vector<StringBlockResource> captionBlocks;
  std::optional<ResourceKey> iconGroup;
  std::vector<ResourceKey> groupIcons;
  std::set<WORD> otherIconIds;
};

struct BrandedResourcesRead {
  std::optional<BrandedResources> resources;
  // Why there are none: the exe cannot be loaded as a data file, or a resource read runs past it.
  std::wstring fault;
};

BrandedResourcesRead ReadBrandedResources(const std::wstring& exe);

// One resource update of a file with the system's update calls. Whatever is not committed is
// discarded, and the file is left as it was.
class ResourceUpdate {
public:
  explicit ResourceUpdate(const std::wstring& file);
  ResourceUpdate(const ResourceUpdate&) = delete;
  ResourceUpdate& operator=(const ResourceUpdate&) = delete;
  ~ResourceUpdate();

  bool Opened() const { return handle_ != nullptr; }
  // Adds or replaces a resource; no bytes delete it.
  bool Put(LPCWSTR type, const ResourceKey& key, ByteView bytes);
  bool Commit();

private:
  HANDLE handle_ = nullptr;
};

} // namespace splashbrand
