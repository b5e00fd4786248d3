// Version resources: read into a tree of nodes, changed, and written back.
#pragma once

#include "ByteReader.h"

#include <array>
#include <optional>
#include <string>

namespace splashbrand {

// One node of a version resource: a key, a value (a text or bytes) and the nodes within it. The root
// is "VS_VERSION_INFO" with the fixed version numbers as its value; a block of text nodes has no text.
struct VersionNode {
  std::u16string key;
  bool isText = false;
  std::optional<std::u16string> text;
  Bytes bytes;
  std::vector<VersionNode> children;

  bool operator==(const VersionNode&) const = default;
};

// The deepest nesting read: real blocks nest four levels (the root, StringFileInfo, a table, a text).
inline constexpr std::size_t kMaxVersionDepth = 32;
// A node's length, and so the whole block's, is a 16-bit field.
inline constexpr std::size_t kMaxVersionLength = 0xFFFF;

// A version block, or why it cannot be read: damaged, or nested deeper than kMaxVersionDepth.
struct VersionBlockRead {
  std::optional<VersionNode> root;
  std::wstring fault;
};

VersionBlockRead ReadVersionBlock(ByteView resource);
// Nothing when a node, and so the block, would be longer than its 16-bit length can say.
std::optional<Bytes> WriteVersionBlock(const VersionNode& root);
// An application's version block with version 0.0.0.0, an empty US English string table and its
// translation, for an exe that has none.
VersionNode NewVersionBlock();

using VersionNumbers = std::array<std::uint16_t, 4>;

// What a brand sets; strings left empty are kept as they are.
struct VersionBrand {
  std::optional<VersionNumbers> version;
  std::u16string versionText;
  std::u16string company;
  std::u16string description;
  std::u16string product;
  std::u16string copyright;
  std::u16string internalName;
  std::u16string originalFilename;
};

// Sets the brand in every string table and, with a version, the fixed numbers; false when the root's
// value is no fixed version information.
bool ApplyBrand(VersionNode& root, const VersionBrand& brand);

// "A.B.C.D", each at most 65535.
std::optional<VersionNumbers> ParseVersion(std::wstring_view text);

} // namespace splashbrand
