// Reads arbitrary bytes as an .ico file and a version block, brands them as splashbrand does, writes
// and reads back. The input is the icon's length (4 bytes, little-endian) and bytes, the version
// block's length and bytes, and then what the brand sets. Besides what the sanitizers catch, it checks:
//   - a read gives a result or a fault, never both or neither;
//   - the images take the lowest free icon ids, and fewer ids than images only when no more are free;
//     the group resource written for them reads back entry for entry;
//   - a branded block is written only within its 16-bit lengths and reads back as the same nodes,
//     which write the same bytes again, with the brand's texts in every string table; one refused is
//     surely too long.
// The icon's bytes are read as an exe too: a program's certificate table is removed whole, with its
// entry cleared, or refused; an unsigned one comes back as it was; a checksum written reads true. The
// version block's bytes are read as a manifest too: branded with nothing, it stays as it was; and as a
// file of the launcher's texts: it gives texts or a fault, texts that fit a string resource, each
// message at most once, which written again read back the same.
#include "ExeImage.h"
#include "IconFile.h"
#include "ManifestIdentity.h"
#include "MessageFile.h"
#include "VersionBlock.h"
#include "settings/Utf8.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace splashbrand;

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// The next part of the input: its length, then its bytes (as many as there are).
ByteView TakePart(ByteView& input) {
  if (input.size() < 4) {
    input = {};
    return {};
  }
  const std::size_t length = std::min<std::size_t>(Read32(input, 0), input.size() - 4);
  const ByteView part = input.subspan(4, length);
  input = input.subspan(4 + length);
  return part;
}

std::u16string TakeText(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) {
    // Long enough to pass the block's 64 KiB on its own.
    return std::u16string(input.ConsumeIntegralInRange<std::size_t>(0, 40000), u'\u00E9');
  }
  const std::string bytes = input.ConsumeRandomLengthString(64);
  std::u16string text;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const auto unit = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                            static_cast<std::uint8_t>(bytes[at + 1]) << 8);
    // A command line cannot carry a NUL, which would end the text in the block.
    if (unit != 0) {
      text.push_back(unit);
    }
  }
  return text;
}

void CheckIcon(ByteView file, FuzzedDataProvider& input) {
  const IconFileRead read = ReadIconFile(file);
  Require(read.fault.empty() != read.images.empty(), "an icon read gives images or a fault");
  std::set<std::uint16_t> taken;
  for (int count = input.ConsumeIntegralInRange(0, 4); count > 0; --count) {
    taken.insert(input.ConsumeIntegral<std::uint16_t>());
  }
  const std::vector<std::uint16_t> ids = FreeIconIds(taken, read.images.size());
  const std::size_t free = 0xFFFF - taken.size() + taken.count(0);
  Require(ids.size() == std::min(read.images.size(), free), "as many ids as images, or all that are free");
  for (std::size_t index = 0; index < ids.size(); ++index) {
    Require(ids[index] != 0 && !taken.contains(ids[index]), "an image's id is free");
    Require(index == 0 || ids[index - 1] < ids[index], "the ids are the lowest free, in order");
  }
  if (ids.size() < read.images.size()) {
    return;
  }
  const std::vector<GroupIconEntry> entries = ReadGroupIconResource(GroupIconResource(read.images, ids));
  Require(entries.size() == read.images.size(), "the group lists every image");
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const IconImage& image = read.images[index];
    const GroupIconEntry& entry = entries[index];
    Require(entry.width == image.width && entry.height == image.height &&
                entry.colorCount == image.colorCount && entry.planes == image.planes &&
                entry.bitCount == image.bitCount && entry.size == image.bytes.size() &&
                entry.id == ids[index],
            "a group entry reads back as written");
  }
}

void CheckExe(ByteView file) {
  if (!ExecutableFault(file).empty()) {
    return;
  }
  const UnsignedImage result = WithoutCertificateTable(file);
  Require(result.fault.empty() || !result.wasSigned, "a removal gives a result or a fault");
  if (!result.fault.empty()) {
    return;
  }
  Require(ExecutableFault(result.bytes).empty(), "an exe without its table is still a program");
  Require(result.wasSigned ? result.bytes.size() <= file.size()
                           : Bytes(file.begin(), file.end()) == result.bytes,
          "only a signed exe changes, and only shrinks");
  Require(!result.wasSigned || WithoutCertificateTable(result.bytes).wasSigned == false,
          "an exe without its table has none");
  Bytes summed = result.bytes;
  WriteChecksum(summed);
  const std::size_t field = Read32(summed, 0x3C) + 24 + 64;
  Require(Read32(summed, field) == PeChecksum(summed), "a checksum written reads true");
}

void CheckManifest(ByteView bytes) {
  const std::string text(bytes.begin(), bytes.end());
  Require(BrandedManifest(text, ManifestBrand{}) == text, "a manifest branded with nothing stays as it was");
  const std::string name = ManifestName(text);
  Require(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-_") ==
                  std::string::npos &&
              (name.empty() || (name.front() != '.' && name.back() != '.')),
          "an assembly name holds only what one may");
  BrandedManifest(text, ManifestBrand{.name = name, .version = "1.2.3.4", .description = text});
}

void CheckMessages(ByteView bytes) {
  const MessageFileRead read = ReadMessageFile(bytes);
  Require(read.file.has_value() == read.fault.empty(), "a file of texts gives texts or a fault");
  if (!read.file) {
    return;
  }
  const std::u16string_view tag = read.file->language.Tag;
  std::string written = "language=" + std::string(tag.begin(), tag.end());
  std::set<platform::TMessageId> ids;
  for (const MessageText& message : read.file->texts) {
    Require(!message.text.empty() && message.text.size() <= 0xFFFF, "a text fits a string resource");
    Require(ids.insert(message.id).second, "a message is given once");
    written +=
        "\r\n" + std::string(platform::MessageName(message.id)) + "=" + settings::Utf16ToUtf8(message.text);
  }
  const MessageFileRead back =
      ReadMessageFile(ByteView(reinterpret_cast<const std::uint8_t*>(written.data()), written.size()));
  Require(back.file && back.file->language.LanguageId == read.file->language.LanguageId &&
              back.file->texts.size() == read.file->texts.size(),
          "a file of texts written again reads back");
  for (std::size_t index = 0; index < back.file->texts.size(); ++index) {
    Require(back.file->texts[index].id == read.file->texts[index].id &&
                back.file->texts[index].text == read.file->texts[index].text,
            "a text written again reads back the same");
  }
}

// More than a node's written length can be: its header, key, value and children, each padded.
std::size_t LengthBound(const VersionNode& node) {
  std::size_t bound = 6 + 2 * (node.key.size() + 1) + 2 + 3;
  bound += node.isText ? (node.text ? 2 * (node.text->size() + 1) : 0) : node.bytes.size();
  for (const VersionNode& child : node.children) {
    bound += LengthBound(child) + 3;
  }
  return bound;
}

const VersionNode* Child(const VersionNode& node, std::u16string_view key) {
  for (const VersionNode& child : node.children) {
    if (child.key == key) {
      return &child;
    }
  }
  return nullptr;
}

void CheckVersion(ByteView block, FuzzedDataProvider& input) {
  const VersionBlockRead read = ReadVersionBlock(block);
  Require(read.root.has_value() == read.fault.empty(), "a version read gives a block or a fault");
  if (!read.root) {
    return;
  }
  VersionBrand brand;
  if (input.ConsumeBool()) {
    brand.version =
        VersionNumbers{input.ConsumeIntegral<std::uint16_t>(), input.ConsumeIntegral<std::uint16_t>(),
                       input.ConsumeIntegral<std::uint16_t>(), input.ConsumeIntegral<std::uint16_t>()};
  }
  brand.company = TakeText(input);
  brand.description = TakeText(input);
  brand.product = TakeText(input);
  brand.originalFilename = TakeText(input);
  VersionNode root = *read.root;
  if (!ApplyBrand(root, brand)) {
    return;
  }
  const std::optional<Bytes> written = WriteVersionBlock(root);
  if (!written) {
    Require(LengthBound(root) > kMaxVersionLength, "only a block too long is refused");
    return;
  }
  Require(written->size() <= kMaxVersionLength && Read16(*written, 0) == written->size(),
          "the block's length is its size");
  const VersionBlockRead back = ReadVersionBlock(*written);
  Require(back.root && *back.root == root, "a written block reads back as the same nodes");
  Require(WriteVersionBlock(*back.root) == written, "a block read back writes the same bytes");
  for (const VersionNode& table : Child(root, u"StringFileInfo")->children) {
    for (const auto& [key, value] : {std::pair{u"CompanyName", &brand.company},
                                     {u"FileDescription", &brand.description},
                                     {u"ProductName", &brand.product},
                                     {u"OriginalFilename", &brand.originalFilename}}) {
      const VersionNode* text = Child(table, key);
      Require(value->empty() || (text && text->text == *value), "every string table holds the brand");
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteView input(data, size);
  const ByteView icon = TakePart(input);
  const ByteView block = TakePart(input);
  FuzzedDataProvider brand(input.data(), input.size());
  CheckIcon(icon, brand);
  CheckVersion(block, brand);
  CheckExe(icon);
  CheckManifest(block);
  CheckMessages(block);
  return 0;
}
