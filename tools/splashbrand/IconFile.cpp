// .ico files read into images, and the icon group resource that lists them.
#include "IconFile.h"

namespace splashbrand {

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kFileEntrySize = 16;
constexpr std::uint16_t kIconType = 1;
constexpr std::size_t kGroupEntrySize = 14;

} // namespace

IconFileRead ReadIconFile(ByteView file) {
  IconFileRead read;
  if (file.size() < kHeaderSize || Read16(file, 0) != 0 || Read16(file, 2) != kIconType) {
    read.fault = L"not an .ico file";
    return read;
  }
  const std::size_t count = Read16(file, 4);
  const std::size_t directoryEnd = kHeaderSize + kFileEntrySize * count;
  if (count == 0) {
    read.fault = L"the icon holds no image";
    return read;
  }
  if (file.size() < directoryEnd) {
    read.fault = L"truncated: its directory of " + std::to_wstring(count) + L" images ends past the file";
    return read;
  }
  for (std::size_t index = 0; index < count; ++index) {
    const std::size_t entry = kHeaderSize + kFileEntrySize * index;
    const std::uint32_t size = Read32(file, entry + 8);
    const std::uint32_t offset = Read32(file, entry + 12);
    if (size == 0 || offset < directoryEnd || offset > file.size() || size > file.size() - offset) {
      read.images.clear();
      read.fault = L"truncated: image " + std::to_wstring(index) + L" lies past the end of the file";
      return read;
    }
    IconImage image;
    image.width = file[entry];
    image.height = file[entry + 1];
    image.colorCount = file[entry + 2];
    image.planes = Read16(file, entry + 4);
    image.bitCount = Read16(file, entry + 6);
    image.bytes.assign(file.begin() + offset, file.begin() + offset + size);
    read.images.push_back(std::move(image));
  }
  return read;
}

Bytes GroupIconResource(const std::vector<IconImage>& images, std::span<const std::uint16_t> ids) {
  Bytes group;
  Append16(group, 0);
  Append16(group, kIconType);
  Append16(group, static_cast<std::uint16_t>(images.size()));
  for (std::size_t index = 0; index < images.size(); ++index) {
    const IconImage& image = images[index];
    group.push_back(image.width);
    group.push_back(image.height);
    group.push_back(image.colorCount);
    group.push_back(0);
    Append16(group, image.planes);
    Append16(group, image.bitCount);
    Append32(group, static_cast<std::uint32_t>(image.bytes.size()));
    Append16(group, ids[index]);
  }
  return group;
}

std::vector<GroupIconEntry> ReadGroupIconResource(ByteView group) {
  std::vector<GroupIconEntry> entries;
  const std::size_t count = group.size() < kHeaderSize ? 0 : Read16(group, 4);
  for (std::size_t index = 0; index < count; ++index) {
    const std::size_t entry = kHeaderSize + kGroupEntrySize * index;
    if (entry + kGroupEntrySize > group.size()) {
      break;
    }
    entries.push_back({.width = group[entry],
                       .height = group[entry + 1],
                       .colorCount = group[entry + 2],
                       .planes = Read16(group, entry + 4),
                       .bitCount = Read16(group, entry + 6),
                       .size = Read32(group, entry + 8),
                       .id = Read16(group, entry + 12)});
  }
  return entries;
}

std::vector<std::uint16_t> FreeIconIds(const std::set<std::uint16_t>& taken, std::size_t count) {
  std::vector<std::uint16_t> ids;
  for (std::uint16_t id = 1; ids.size() < count && id != 0; ++id) {
    if (!taken.contains(id)) {
      ids.push_back(id);
    }
  }
  return ids;
}

} // namespace splashbrand
