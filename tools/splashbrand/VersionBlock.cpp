// Version resources: read into a tree of nodes, changed, and written back.
#include "VersionBlock.h"

#include <algorithm>

namespace splashbrand {

namespace {

constexpr std::size_t kNodeHeaderSize = 6;
constexpr std::uint16_t kTextType = 1;
constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;
constexpr std::size_t kFixedSize = 52;
constexpr std::size_t kFileVersionOffset = 8;
constexpr std::size_t kProductVersionOffset = 16;

std::size_t Aligned(std::size_t offset) {
  return (offset + 3) & ~std::size_t{3};
}

// Reading stops at the first fault; deeper than the limit is one of its own.
struct Reading {
  ByteView block;
  bool tooDeep = false;
};

// The node at offset within [offset, end), or nothing when its fields point outside.
std::optional<VersionNode> ReadNode(Reading& reading, std::size_t offset, std::size_t end,
                                    std::size_t depth) {
  const ByteView block = reading.block;
  if (depth > kMaxVersionDepth) {
    reading.tooDeep = true;
    return std::nullopt;
  }
  if (end - offset < kNodeHeaderSize) {
    return std::nullopt;
  }
  const std::size_t length = Read16(block, offset);
  const std::size_t valueLength = Read16(block, offset + 2);
  if (length < kNodeHeaderSize || length > end - offset) {
    return std::nullopt;
  }
  const std::size_t nodeEnd = offset + length;
  VersionNode node;
  node.isText = Read16(block, offset + 4) == kTextType;
  std::size_t position = offset + kNodeHeaderSize;
  for (;; position += 2) {
    if (nodeEnd - position < 2) {
      return std::nullopt;
    }
    const char16_t unit = Read16(block, position);
    if (unit == 0) {
      break;
    }
    node.key.push_back(unit);
  }
  position = std::min(Aligned(position + 2), nodeEnd);
  // A text's length counts characters, and some compilers count bytes there: the value stops at its
  // first NUL or at the node's end.
  const std::size_t valueBytes = std::min(node.isText ? valueLength * 2 : valueLength, nodeEnd - position);
  if (node.isText && valueLength > 0) {
    node.text.emplace();
    for (std::size_t at = position; at + 1 < position + valueBytes; at += 2) {
      const char16_t unit = Read16(block, at);
      if (unit == 0) {
        break;
      }
      node.text->push_back(unit);
    }
  } else if (!node.isText) {
    node.bytes.assign(block.begin() + position, block.begin() + position + valueBytes);
  }
  position = Aligned(position + valueBytes);
  while (position < nodeEnd) {
    std::optional<VersionNode> child = ReadNode(reading, position, nodeEnd, depth + 1);
    if (!child) {
      return std::nullopt;
    }
    position = Aligned(position + Read16(block, position));
    node.children.push_back(std::move(*child));
  }
  return node;
}

VersionNode Node(std::u16string_view key, bool isText, std::optional<std::u16string> text = std::nullopt,
                 Bytes bytes = {}, std::vector<VersionNode> children = {}) {
  VersionNode node;
  node.key = key;
  node.isText = isText;
  node.text = std::move(text);
  node.bytes = std::move(bytes);
  node.children = std::move(children);
  return node;
}

void PadTo4(Bytes& out) {
  out.resize(Aligned(out.size()), 0);
}

// False when the node's length, or its value's, would not fit its 16-bit field.
bool WriteNode(Bytes& out, const VersionNode& node) {
  const std::size_t start = out.size();
  Append16(out, 0);
  const std::size_t valueLength = node.isText ? (node.text ? node.text->size() + 1 : 0) : node.bytes.size();
  if (valueLength > kMaxVersionLength) {
    return false;
  }
  Append16(out, static_cast<std::uint16_t>(valueLength));
  Append16(out, node.isText ? kTextType : 0);
  for (const char16_t unit : node.key) {
    Append16(out, unit);
  }
  Append16(out, 0);
  PadTo4(out);
  if (node.isText && node.text) {
    for (const char16_t unit : *node.text) {
      Append16(out, unit);
    }
    Append16(out, 0);
  } else if (!node.isText) {
    out.insert(out.end(), node.bytes.begin(), node.bytes.end());
  }
  for (const VersionNode& child : node.children) {
    PadTo4(out);
    if (!WriteNode(out, child)) {
      return false;
    }
  }
  const std::size_t length = out.size() - start;
  if (length > kMaxVersionLength) {
    return false;
  }
  Write16(out, start, static_cast<std::uint16_t>(length));
  return true;
}

VersionNode* Child(VersionNode& node, std::u16string_view key) {
  const auto found = std::ranges::find(node.children, key, &VersionNode::key);
  return found == node.children.end() ? nullptr : &*found;
}

void SetString(VersionNode& table, std::u16string_view key, const std::u16string& value) {
  if (value.empty()) {
    return;
  }
  if (VersionNode* existing = Child(table, key)) {
    // An entry some tool wrote as bytes becomes a text: its bytes would no longer be written.
    existing->isText = true;
    existing->text = value;
    existing->bytes.clear();
    return;
  }
  table.children.push_back(Node(key, true, value));
}

void WriteVersion(Bytes& fixed, std::size_t offset, const VersionNumbers& version) {
  Write32(fixed, offset, static_cast<std::uint32_t>(version[0]) << 16 | version[1]);
  Write32(fixed, offset + 4, static_cast<std::uint32_t>(version[2]) << 16 | version[3]);
}

} // namespace

VersionBlockRead ReadVersionBlock(ByteView resource) {
  VersionBlockRead read;
  Reading reading{resource};
  if (resource.size() >= kNodeHeaderSize) {
    read.root = ReadNode(reading, 0, std::min<std::size_t>(resource.size(), Read16(resource, 0)), 1);
  }
  if (!read.root) {
    read.fault = reading.tooDeep ? L"its version information nests more than " +
                                       std::to_wstring(kMaxVersionDepth) + L" levels deep"
                                 : L"its version information is damaged";
  }
  return read;
}

std::optional<Bytes> WriteVersionBlock(const VersionNode& root) {
  Bytes out;
  if (!WriteNode(out, root)) {
    return std::nullopt;
  }
  return out;
}

VersionNode NewVersionBlock() {
  Bytes fixed(kFixedSize, 0);
  Write32(fixed, 0, kFixedSignature);
  Write32(fixed, 4, 0x00010000);  // structure version 1.0
  Write32(fixed, 24, 0x3F);       // VS_FFI_FILEFLAGSMASK
  Write32(fixed, 32, 0x00040004); // VOS_NT_WINDOWS32
  Write32(fixed, 36, 1);          // VFT_APP
  Bytes translation;
  Append16(translation, 0x0409); // US English
  Append16(translation, 1200);   // UTF-16
  return Node(u"VS_VERSION_INFO", false, std::nullopt, std::move(fixed),
              {Node(u"StringFileInfo", true, std::nullopt, {}, {Node(u"040904B0", true)}),
               Node(u"VarFileInfo", true, std::nullopt, {},
                    {Node(u"Translation", false, std::nullopt, translation)})});
}

bool ApplyBrand(VersionNode& root, const VersionBrand& brand) {
  if (root.isText || root.bytes.size() < kFixedSize || Read32(root.bytes, 0) != kFixedSignature) {
    return false;
  }
  if (brand.version) {
    WriteVersion(root.bytes, kFileVersionOffset, *brand.version);
    WriteVersion(root.bytes, kProductVersionOffset, *brand.version);
  }
  if (!Child(root, u"StringFileInfo")) {
    root.children.insert(root.children.begin(), NewVersionBlock().children.front());
  }
  for (VersionNode& table : Child(root, u"StringFileInfo")->children) {
    SetString(table, u"CompanyName", brand.company);
    SetString(table, u"FileDescription", brand.description);
    SetString(table, u"FileVersion", brand.versionText);
    SetString(table, u"InternalName", brand.internalName);
    SetString(table, u"LegalCopyright", brand.copyright);
    SetString(table, u"OriginalFilename", brand.originalFilename);
    SetString(table, u"ProductName", brand.product);
    SetString(table, u"ProductVersion", brand.versionText);
  }
  return true;
}

std::optional<VersionNumbers> ParseVersion(std::wstring_view text) {
  VersionNumbers numbers{};
  std::size_t index = 0;
  std::uint32_t value = 0;
  std::size_t digits = 0;
  for (const wchar_t unit : text) {
    if (unit >= L'0' && unit <= L'9') {
      value = value * 10 + static_cast<std::uint32_t>(unit - L'0');
      ++digits;
      if (value > 0xFFFF) {
        return std::nullopt;
      }
    } else if (unit == L'.' && digits > 0 && index < 3) {
      numbers[index++] = static_cast<std::uint16_t>(value);
      value = 0;
      digits = 0;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || index != 3) {
    return std::nullopt;
  }
  numbers[3] = static_cast<std::uint16_t>(value);
  return numbers;
}

} // namespace splashbrand
