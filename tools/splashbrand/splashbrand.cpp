// splashbrand IN.exe OUT.exe [options]: writes a copy of a built launcher under a vendor's icon and
// version information, with the system's resource update calls, without the input's signature (which
// branding voids) and with the header's checksum made true again. See BrandArguments.h for the options.
#include "BrandArguments.h"
#include "Console.h"
#include "ExeImage.h"
#include "ExeResources.h"
#include "Files.h"
#include "IconFile.h"
#include "ManifestIdentity.h"
#include "StringTable.h"
#include "platform/win32/WideText.h"
#include "settings/Utf8.h"

#include <windows.h>

#include <algorithm>

namespace splashbrand {

namespace {

constexpr int kDone = 0;
constexpr int kNotWritten = 1;
constexpr int kBadInput = 2;

// The language of the launcher's own resources, for an exe that has none of a kind.
constexpr WORD kUsEnglish = 0x0409;

int Refuse(const std::wstring& fault) {
  WriteError(L"splashbrand: " + fault + L"\n");
  return kBadInput;
}

int NotWritten(const std::wstring& out, const std::wstring& step) {
  WriteError(L"splashbrand: " + out + L" was not written: " + step + L": " +
             SystemMessage(::GetLastError(), out) + L"\n");
  return kNotWritten;
}

std::wstring FileNameOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/:");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

VersionBrand BrandFor(const BrandRequest& request) {
  const std::wstring outName = FileNameOf(request.out);
  const std::size_t dot = outName.find_last_of(L'.');
  return VersionBrand{.version = request.version,
                      .versionText = platform::Utf16(request.versionText),
                      .company = platform::Utf16(request.company),
                      .description = platform::Utf16(request.description),
                      .product = platform::Utf16(request.product),
                      .copyright = platform::Utf16(request.copyright),
                      .internalName =
                          platform::Utf16(dot == std::wstring::npos ? outName : outName.substr(0, dot)),
                      .originalFilename = platform::Utf16(outName)};
}

ManifestBrand ManifestBrandFor(const BrandRequest& request) {
  return ManifestBrand{.name = ManifestName(settings::Utf16ToUtf8(platform::Utf16(request.product))),
                       .version = settings::Utf16ToUtf8(platform::Utf16(request.versionText)),
                       .description = settings::Utf16ToUtf8(platform::Utf16(request.description))};
}

bool BrandsTheManifest(const BrandRequest& request) {
  const ManifestBrand brand = ManifestBrandFor(request);
  return !brand.name.empty() || !brand.version.empty() || !brand.description.empty();
}

// Each manifest of the exe with the brand in its identity.
std::vector<ExeResource> BrandedManifests(const BrandedResources& resources, const BrandRequest& request) {
  std::vector<ExeResource> manifests;
  for (const ExeResource& resource : resources.all) {
    if (IsOfType(resource, RT_MANIFEST)) {
      const std::string branded = BrandedManifest(
          std::string_view(reinterpret_cast<const char*>(resource.bytes.data()), resource.bytes.size()),
          ManifestBrandFor(request));
      manifests.push_back({resource.type, resource.key, Bytes(branded.begin(), branded.end())});
    }
  }
  return manifests;
}

constexpr const wchar_t* kVersionTooLong =
    L"its version information, branded, would be longer than the 65535 bytes its format holds: give "
    L"shorter texts";

// The version blocks to write: each of the exe's with the brand applied, or a new one; nothing, with
// what is wrong with the exe's version information, when a block is damaged or would not fit its
// format.
std::optional<std::vector<VersionResource>> BrandedVersions(const BrandedResources& resources,
                                                            const VersionBrand& brand, std::wstring& fault) {
  std::vector<VersionResource> versions;
  for (const VersionResource& existing : resources.versions) {
    VersionBlockRead read = ReadVersionBlock(existing.bytes);
    if (!read.root || !ApplyBrand(*read.root, brand)) {
      fault = read.root ? L"its version information is damaged" : read.fault;
      return std::nullopt;
    }
    std::optional<Bytes> written = WriteVersionBlock(*read.root);
    if (!written) {
      fault = kVersionTooLong;
      return std::nullopt;
    }
    versions.push_back({existing.key, std::move(*written)});
  }
  if (versions.empty()) {
    VersionNode root = NewVersionBlock();
    ApplyBrand(root, brand);
    std::optional<Bytes> written = WriteVersionBlock(root);
    if (!written) {
      fault = kVersionTooLong;
      return std::nullopt;
    }
    versions.push_back({ResourceKey{WORD{1}, kUsEnglish}, std::move(*written)});
  }
  return versions;
}

// The string table blocks to write: each that holds the caption, or a new one, with the request's
// caption put in; nothing, with what is wrong, when a block is damaged or the caption too long for its
// format.
std::optional<std::vector<StringBlockResource>>
CaptionBlocks(const BrandedResources& resources, const BrandRequest& request, std::wstring& fault) {
  std::vector<StringBlockResource> blocks = resources.captionBlocks;
  if (blocks.empty()) {
    blocks.push_back({ResourceKey{WORD{StringBlockName(kCaptionStringId)}, kUsEnglish}, {}});
  }
  for (StringBlockResource& resource : blocks) {
    std::optional<StringBlock> block =
        resource.bytes.empty() ? StringBlock{} : ReadStringBlock(resource.bytes);
    if (!block) {
      fault = request.in + L": its string table is damaged";
      return std::nullopt;
    }
    (*block)[StringBlockIndex(kCaptionStringId)] = platform::Utf16(request.caption);
    std::optional<Bytes> written = WriteStringBlock(*block);
    if (!written) {
      fault = L"--caption is longer than the 65535 characters a string resource holds";
      return std::nullopt;
    }
    resource.bytes = std::move(*written);
  }
  return blocks;
}

// Whether branding writes the resource anew (or, for the old icon's images, leaves it out) rather than
// copying it as it is.
bool IsReplaced(const ExeResource& resource, const BrandRequest& request, const BrandedResources& resources) {
  if (IsOfType(resource, RT_VERSION)) {
    return true;
  }
  if (!request.icon.empty() && IsOfType(resource, RT_GROUP_ICON)) {
    return resource.key == resources.iconGroup;
  }
  if (!request.icon.empty() && IsOfType(resource, RT_ICON)) {
    return std::ranges::find(resources.groupIcons, resource.key) != resources.groupIcons.end();
  }
  if (BrandsTheManifest(request) && IsOfType(resource, RT_MANIFEST)) {
    return true;
  }
  if (!request.caption.empty() && IsOfType(resource, RT_STRING)) {
    return std::ranges::find(resources.captionBlocks, resource.key, &StringBlockResource::key) !=
           resources.captionBlocks.end();
  }
  return false;
}

bool PutIcon(ResourceUpdate& update, const BrandedResources& resources, const std::vector<IconImage>& images,
             const std::vector<std::uint16_t>& ids) {
  const ResourceKey group = resources.iconGroup.value_or(ResourceKey{WORD{1}, kUsEnglish});
  for (std::size_t index = 0; index < images.size(); ++index) {
    if (!update.Put(RT_ICON, ResourceKey{ids[index], group.language}, images[index].bytes)) {
      return false;
    }
  }
  return update.Put(RT_GROUP_ICON, group, GroupIconResource(images, ids));
}

int Brand(const BrandRequest& request) {
  std::wstring reason;
  const std::optional<Bytes> exe = ReadWholeFile(request.in, reason);
  if (!exe) {
    return Refuse(request.in + L": cannot be read: " + reason);
  }
  if (const std::wstring fault = ExecutableFault(*exe); !fault.empty()) {
    return Refuse(request.in + L": " + fault);
  }
  if (SameFile(request.in, request.out)) {
    return Refuse(L"OUT.exe " + request.out + L" is IN.exe: the input is never changed");
  }
  const UnsignedImage unsignedExe = WithoutCertificateTable(*exe);
  if (!unsignedExe.fault.empty()) {
    return Refuse(request.in + L": " + unsignedExe.fault);
  }
  std::vector<IconImage> images;
  if (!request.icon.empty()) {
    const std::optional<Bytes> icon = ReadWholeFile(request.icon, reason);
    if (!icon) {
      return Refuse(request.icon + L": cannot be read: " + reason);
    }
    IconFileRead read = ReadIconFile(*icon);
    if (!read.fault.empty()) {
      return Refuse(request.icon + L": " + read.fault);
    }
    images = std::move(read.images);
  }
  const BrandedResourcesRead read = ReadBrandedResources(request.in);
  if (!read.resources) {
    return Refuse(request.in + L": " + read.fault);
  }
  const BrandedResources& resources = *read.resources;
  std::wstring fault;
  const std::optional<std::vector<VersionResource>> versions =
      BrandedVersions(resources, BrandFor(request), fault);
  if (!versions) {
    return Refuse(request.in + L": " + fault);
  }
  std::vector<StringBlockResource> captionBlocks;
  if (!request.caption.empty()) {
    std::optional<std::vector<StringBlockResource>> blocks = CaptionBlocks(resources, request, fault);
    if (!blocks) {
      return Refuse(fault);
    }
    captionBlocks = std::move(*blocks);
  }
  // The new images take the lowest ids no other icon of the exe uses.
  const std::vector<std::uint16_t> ids = FreeIconIds(resources.otherIconIds, images.size());
  if (ids.size() < images.size()) {
    return Refuse(request.icon + L": holds " + std::to_wstring(images.size()) + L" images, more than the " +
                  std::to_wstring(ids.size()) + L" icon ids " + request.in + L" has free");
  }

  TempFileBeside temp(request.out);
  if (temp.Path().empty() || !temp.Write(unsignedExe.bytes)) {
    return NotWritten(request.out, L"no file can be made beside it");
  }
  {
    ResourceUpdate update(temp.Path());
    if (!update.Opened()) {
      return NotWritten(request.out, L"its resources cannot be updated");
    }
    for (const ExeResource& resource : resources.all) {
      if (!IsReplaced(resource, request, resources) && !update.Put(resource)) {
        return NotWritten(request.out, L"its other resources cannot be kept");
      }
    }
    if (!images.empty() && !PutIcon(update, resources, images, ids)) {
      return NotWritten(request.out, L"the icon cannot be replaced");
    }
    for (const VersionResource& version : *versions) {
      if (!update.Put(RT_VERSION, version.key, version.bytes)) {
        return NotWritten(request.out, L"the version information cannot be replaced");
      }
    }
    for (const StringBlockResource& block : captionBlocks) {
      if (!update.Put(RT_STRING, block.key, block.bytes)) {
        return NotWritten(request.out, L"the caption cannot be replaced");
      }
    }
    if (BrandsTheManifest(request)) {
      for (const ExeResource& manifest : BrandedManifests(resources, request)) {
        if (!update.Put(manifest)) {
          return NotWritten(request.out, L"the manifest cannot be replaced");
        }
      }
    }
    if (!update.Commit()) {
      return NotWritten(request.out, L"the resources cannot be written");
    }
  }
  // The resource update need not make the header's checksum true (Wine's leaves it as it found it).
  std::optional<Bytes> written = ReadWholeFile(temp.Path(), reason);
  if (!written) {
    return NotWritten(request.out, L"it cannot be read back");
  }
  WriteChecksum(*written);
  if (!temp.Write(*written)) {
    return NotWritten(request.out, L"its checksum cannot be written");
  }
  if (!temp.MoveIntoPlace()) {
    return NotWritten(request.out, L"it cannot be replaced");
  }
  if (unsignedExe.wasSigned) {
    WriteError(L"the input was signed; its signature is removed: sign the output\n");
  }
  return kDone;
}

} // namespace

} // namespace splashbrand

int wmain(int argc, wchar_t** argv) {
  using namespace splashbrand;
  const std::vector<std::wstring> arguments(argv + std::min(argc, 1), argv + argc);
  const ArgumentsRead read = ReadArguments(arguments);
  if (read.help) {
    WriteOut(kUsage);
    return kDone;
  }
  if (!read.fault.empty()) {
    WriteError(L"splashbrand: " + read.fault + L"\n" + kUsage);
    return kBadInput;
  }
  return Brand(read.request);
}
