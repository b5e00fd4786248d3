// splashbrand IN.exe OUT.exe [options]: writes a copy of a built launcher under a vendor's icon,
// version information and texts, with the system's resource update calls, without the input's signature
// (which branding voids) and with the header's checksum made true again. See BrandArguments.h for the
// options.
#include "BrandArguments.h"
#include "Console.h"
#include "ExeImage.h"
#include "ExeResources.h"
#include "Files.h"
#include "IconFile.h"
#include "ManifestIdentity.h"
#include "MessageFile.h"
#include "StringTable.h"
#include "platform/win32/WideText.h"
#include "settings/Utf8.h"

#include <windows.h>

#include <algorithm>
#include <array>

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

// One string the run puts in the exe's string table, in one language.
struct StringEdit {
  std::uint16_t id;
  WORD language;
  std::u16string text;
};

// The languages of the exe's string table block that holds the string id.
std::vector<WORD> BlockLanguages(const BrandedResources& resources, std::uint16_t id) {
  std::vector<WORD> languages;
  for (const ExeResource& resource : resources.all) {
    if (IsOfType(resource, RT_STRING) && resource.key.name == ResourceName{WORD{StringBlockName(id)}}) {
      languages.push_back(resource.key.language);
    }
  }
  return languages;
}

// What the run puts in the exe's string table: the caption and the product's name (the error box's
// title) in each language the exe's first block is written in, US English where it has none; each
// file's messages in the file's language.
std::vector<StringEdit> StringEdits(const BrandedResources& resources, const BrandRequest& request,
                                    const std::vector<MessageFile>& messages) {
  std::vector<StringEdit> edits;
  std::vector<WORD> firstBlock = BlockLanguages(resources, kCaptionStringId);
  if (firstBlock.empty()) {
    firstBlock.push_back(kUsEnglish);
  }
  const std::array<std::pair<std::uint16_t, const std::wstring*>, 2> firstBlockStrings = {{
      {kCaptionStringId, &request.caption},
      {kTitleStringId, &request.product},
  }};
  for (const auto& [id, text] : firstBlockStrings) {
    if (text->empty()) {
      continue;
    }
    for (const WORD language : firstBlock) {
      edits.push_back({id, language, platform::Utf16(*text)});
    }
  }
  for (const MessageFile& file : messages) {
    for (const MessageText& message : file.texts) {
      edits.push_back({static_cast<std::uint16_t>(platform::kFirstMessageStringId +
                                                  static_cast<std::uint16_t>(message.id)),
                       file.language.LanguageId, message.text});
    }
  }
  return edits;
}

// The string table blocks to write: each that an edit falls in, the exe's own where it has it in that
// language, else a new one, with the edits put in and its other strings kept; nothing, with what is
// wrong, when a block is damaged or a string too long for its format.
std::optional<std::vector<StringBlockResource>> EditedStringBlocks(const BrandedResources& resources,
                                                                   const std::vector<StringEdit>& edits,
                                                                   const BrandRequest& request,
                                                                   std::wstring& fault) {
  std::vector<StringBlockResource> blocks;
  std::vector<StringBlock> strings;
  for (const StringEdit& edit : edits) {
    const StringBlockResource key{StringBlockName(edit.id), edit.language, {}};
    auto block = std::ranges::find(blocks, key.Key(), &StringBlockResource::Key);
    if (block == blocks.end()) {
      const auto existing = std::ranges::find_if(resources.all, [&](const ExeResource& resource) {
        return IsOfType(resource, RT_STRING) && resource.key == key.Key();
      });
      std::optional<StringBlock> read =
          existing == resources.all.end() ? StringBlock{} : ReadStringBlock(existing->bytes);
      if (!read) {
        fault = request.in + L": its string table is damaged";
        return std::nullopt;
      }
      block = blocks.insert(blocks.end(), key);
      strings.push_back(std::move(*read));
    }
    strings[static_cast<std::size_t>(block - blocks.begin())][StringBlockIndex(edit.id)] = edit.text;
  }
  for (std::size_t index = 0; index < blocks.size(); ++index) {
    std::optional<Bytes> written = WriteStringBlock(strings[index]);
    if (!written) {
      fault = L"--caption or --product is longer than the 65535 characters a string resource holds";
      return std::nullopt;
    }
    blocks[index].bytes = std::move(*written);
  }
  return blocks;
}

// The files of messages the request names, each read and checked; nothing, with what is wrong with
// the first that cannot be taken, when one is refused.
std::optional<std::vector<MessageFile>> ReadMessageFiles(const BrandRequest& request, std::wstring& fault) {
  std::vector<MessageFile> files;
  for (std::size_t index = 0; index < request.messages.size(); ++index) {
    const std::wstring& path = request.messages[index];
    std::wstring reason;
    const std::optional<Bytes> bytes = ReadWholeFile(path, reason);
    if (!bytes) {
      fault = path + L": cannot be read: " + reason;
      return std::nullopt;
    }
    MessageFileRead read = ReadMessageFile(*bytes);
    if (!read.file) {
      fault = path + (read.line == 0 ? L"" : L":" + std::to_wstring(read.line)) + L": " +
              platform::SystemWide(read.fault);
      return std::nullopt;
    }
    const auto earlier = std::ranges::find(files, read.file->language.LanguageId,
                                           [](const MessageFile& file) { return file.language.LanguageId; });
    if (earlier != files.end()) {
      fault = path + L": its language " + platform::SystemWide(read.file->language.Tag) + L" is that of " +
              request.messages[static_cast<std::size_t>(earlier - files.begin())] +
              L" as well: give one file for each language";
      return std::nullopt;
    }
    files.push_back(std::move(*read.file));
  }
  return files;
}

// Whether branding writes the resource anew (or, for the old icon's images, leaves it out) rather than
// copying it as it is.
bool IsReplaced(const ExeResource& resource, const BrandRequest& request, const BrandedResources& resources,
                const std::vector<StringBlockResource>& stringBlocks) {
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
  if (IsOfType(resource, RT_STRING)) {
    return std::ranges::find(stringBlocks, resource.key, &StringBlockResource::Key) != stringBlocks.end();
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
  const std::optional<std::vector<MessageFile>> messages = ReadMessageFiles(request, fault);
  if (!messages) {
    return Refuse(fault);
  }
  const std::optional<std::vector<StringBlockResource>> stringBlocks =
      EditedStringBlocks(resources, StringEdits(resources, request, *messages), request, fault);
  if (!stringBlocks) {
    return Refuse(fault);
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
      if (!IsReplaced(resource, request, resources, *stringBlocks) && !update.Put(resource)) {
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
    for (const StringBlockResource& block : *stringBlocks) {
      if (!update.Put(RT_STRING, block.Key(), block.bytes)) {
        return NotWritten(request.out, L"its string table cannot be written");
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
