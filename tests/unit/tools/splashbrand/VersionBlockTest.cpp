// Version resources read, branded and written back byte for byte, damaged or oversized blocks refused,
// and version numbers parsed.
#include "VersionBlock.h"

#include <gtest/gtest.h>

namespace splashbrand {
namespace {

const VersionNode* Find(const VersionNode& node, std::u16string_view key) {
  for (const VersionNode& child : node.children) {
    if (child.key == key) {
      return &child;
    }
  }
  return nullptr;
}

std::u16string StringOf(const VersionNode& root, std::u16string_view key) {
  const VersionNode* text = Find(Find(root, u"StringFileInfo")->children.front(), key);
  return text && text->text ? *text->text : u"(none)";
}

TEST(VersionBlock, WritesWhatItReadsByteForByte) {
  VersionNode root = NewVersionBlock();
  VersionBrand brand;
  brand.description = u"A launcher";
  brand.internalName = u"x";
  ASSERT_TRUE(ApplyBrand(root, brand));
  const Bytes written = WriteVersionBlock(root).value();

  const std::optional<VersionNode> read = ReadVersionBlock(written).root;
  ASSERT_TRUE(read);
  EXPECT_EQ(WriteVersionBlock(*read), written);
  EXPECT_EQ(Read16(written, 0), written.size());
  EXPECT_EQ(StringOf(*read, u"FileDescription"), u"A launcher");
}

TEST(VersionBlock, BrandSetsNumbersAndGivenStringsAndKeepsTheRest) {
  VersionNode root = NewVersionBlock();
  VersionBrand first;
  first.description = u"Old description";
  first.product = u"Old product";
  ASSERT_TRUE(ApplyBrand(root, first));

  VersionBrand brand;
  brand.version = VersionNumbers{1, 2, 65535, 4};
  brand.versionText = u"1.2.65535.4";
  brand.product = u"\u88FD\u54C1 \U0001F680";
  brand.originalFilename = u"acme.exe";
  ASSERT_TRUE(ApplyBrand(root, brand));
  const std::optional<VersionNode> read = ReadVersionBlock(WriteVersionBlock(root).value()).root;
  ASSERT_TRUE(read);

  EXPECT_EQ(Read32(read->bytes, 8), 0x00010002u);  // file version, high
  EXPECT_EQ(Read32(read->bytes, 12), 0xFFFF0004u); // file version, low
  EXPECT_EQ(Read32(read->bytes, 16), 0x00010002u); // product version, high
  EXPECT_EQ(Read32(read->bytes, 20), 0xFFFF0004u);
  EXPECT_EQ(StringOf(*read, u"ProductName"), u"\u88FD\u54C1 \U0001F680");
  EXPECT_EQ(StringOf(*read, u"FileVersion"), u"1.2.65535.4");
  EXPECT_EQ(StringOf(*read, u"ProductVersion"), u"1.2.65535.4");
  EXPECT_EQ(StringOf(*read, u"OriginalFilename"), u"acme.exe");
  EXPECT_EQ(StringOf(*read, u"FileDescription"), u"Old description");
  EXPECT_EQ(StringOf(*read, u"CompanyName"), u"(none)");
}

TEST(VersionBlock, AStringWrittenAsBytesIsBrandedAsATextAndReadsBackAsBranded) {
  VersionNode root = NewVersionBlock();
  VersionNode binary;
  binary.key = u"FileDescription";
  binary.bytes = {'o', 0, 'l', 0, 'd', 0};
  root.children.front().children.front().children.push_back(binary);
  VersionBrand brand;
  brand.description = u"New";
  ASSERT_TRUE(ApplyBrand(root, brand));

  const std::optional<VersionNode> read = ReadVersionBlock(WriteVersionBlock(root).value()).root;
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, root);
  EXPECT_EQ(StringOf(*read, u"FileDescription"), u"New");
}

// A block nesting `depth` levels, each node holding only the next.
Bytes NestedBlock(std::size_t depth) {
  Bytes block;
  for (std::size_t level = 0; level < depth; ++level) {
    Append16(block, static_cast<std::uint16_t>(8 * (depth - level)));
    Append16(block, 0);
    Append16(block, 1);
    Append16(block, 0); // an empty key
  }
  return block;
}

struct UnreadableBlock {
  const char* name;
  Bytes block;
  const wchar_t* fault;
};

TEST(VersionBlock, RefusesDamagedAndTooDeepBlocks) {
  const Bytes good = WriteVersionBlock(NewVersionBlock()).value();
  Bytes childTooLong = good;
  Write16(childTooLong, 92, 0xFFF0); // StringFileInfo's length, past its parent's end
  const UnreadableBlock rows[] = {
      {"Cut", Bytes(good.begin(), good.begin() + 4), L"its version information is damaged"},
      {"ChildPastItsParent", childTooLong, L"its version information is damaged"},
      {"NestedPastTheLimit", NestedBlock(kMaxVersionDepth + 1),
       L"its version information nests more than 32 levels deep"},
      // As deep as 16-bit lengths allow: read without a recursion that deep.
      {"NestedAsDeepAsTheLengthsAllow", NestedBlock(0xFFFF / 8),
       L"its version information nests more than 32 levels deep"},
  };
  for (const UnreadableBlock& row : rows) {
    const VersionBlockRead read = ReadVersionBlock(row.block);
    EXPECT_FALSE(read.root) << row.name;
    EXPECT_EQ(read.fault, row.fault) << row.name;
  }
  const VersionBlockRead deepest = ReadVersionBlock(NestedBlock(kMaxVersionDepth));
  ASSERT_TRUE(deepest.root);
  EXPECT_EQ(WriteVersionBlock(*deepest.root), NestedBlock(kMaxVersionDepth));

  VersionNode notFixed = NewVersionBlock();
  notFixed.bytes.assign(52, 0);
  EXPECT_FALSE(ApplyBrand(notFixed, VersionBrand{}));
}

// The block and every node in it carry 16-bit lengths: what would pass them is refused, not wrapped.
TEST(VersionBlock, RefusesToWriteWhatPassesItsLengths) {
  // A description of n units takes 2n + 2 bytes and is padded to 4: every even number of units adds 4
  // bytes to the block. `fits` units bring it within 4 bytes of the limit, one more passes it.
  VersionNode probe = NewVersionBlock();
  VersionBrand oneUnit;
  oneUnit.description = u"x";
  ApplyBrand(probe, oneUnit);
  const std::size_t withOneUnit = WriteVersionBlock(probe).value().size();
  const std::size_t fits = 2 * ((kMaxVersionLength - withOneUnit + 4) / 4) - 1;

  struct Row {
    const char* name;
    std::size_t descriptionUnits;
    std::size_t unitsOfThreeTexts; // company, product and copyright
    std::size_t byteValue;         // the size of a byte value the root holds besides
    bool written;
  };
  const Row rows[] = {
      {"TextUpToTheLimit", fits, 0, 0, true},
      {"TextPastTheLimit", fits + 1, 0, 0, false},
      {"ThreeTextsOf11000Units", 0, 11000, 0, false},
      {"ByteValuePastItsLength", 0, 0, 0x10000, false},
  };
  for (const Row& row : rows) {
    VersionNode root = NewVersionBlock();
    VersionBrand brand;
    brand.description = std::u16string(row.descriptionUnits, u'd');
    brand.company = brand.product = brand.copyright = std::u16string(row.unitsOfThreeTexts, u'\u00E9');
    ASSERT_TRUE(ApplyBrand(root, brand));
    if (row.byteValue > 0) {
      VersionNode big;
      big.key = u"Big";
      big.bytes.assign(row.byteValue, 1);
      root.children.push_back(std::move(big));
    }
    const std::optional<Bytes> written = WriteVersionBlock(root);
    EXPECT_EQ(written.has_value(), row.written) << row.name;
    if (written) {
      EXPECT_GT(written->size(), kMaxVersionLength - 4) << row.name;
      EXPECT_LE(written->size(), kMaxVersionLength) << row.name;
      EXPECT_EQ(Read16(*written, 0), written->size()) << row.name;
      EXPECT_EQ(ReadVersionBlock(*written).root, root) << row.name;
    }
  }
}

// Some compilers count a text's length in bytes: the text still ends at its NUL.
TEST(VersionBlock, TextLengthCountedInBytes) {
  VersionNode root = NewVersionBlock();
  VersionBrand brand;
  brand.product = u"Acme";
  ApplyBrand(root, brand);
  Bytes written = WriteVersionBlock(root).value();
  const Bytes key = {'A', 0, 'c', 0, 'm', 0, 'e', 0, 0, 0};
  const auto text = std::search(written.begin(), written.end(), key.begin(), key.end());
  ASSERT_NE(text, written.end());
  // The node's header sits before its key "ProductName" (11 units, a NUL and 2 bytes of padding).
  const std::size_t header = static_cast<std::size_t>(text - written.begin()) - 6 - 24 - 2;
  ASSERT_EQ(Read16(written, header + 2), 5);
  Write16(written, header + 2, 10);
  const std::optional<VersionNode> read = ReadVersionBlock(written).root;
  ASSERT_TRUE(read);
  EXPECT_EQ(StringOf(*read, u"ProductName"), u"Acme");
}

struct VersionRow {
  const wchar_t* text;
  std::optional<VersionNumbers> numbers;
};

TEST(ParseVersion, FourNumbersEachAtMost65535) {
  const std::vector<VersionRow> rows = {
      {L"1.0.0.0", VersionNumbers{1, 0, 0, 0}},
      {L"65535.0.65535.007", VersionNumbers{65535, 0, 65535, 7}},
      {L"1.2.3", std::nullopt},
      {L"1.2.3.4.5", std::nullopt},
      {L"1.2.3.65536", std::nullopt},
      {L"1.2.3.99999999999", std::nullopt},
      {L"1..3.4", std::nullopt},
      {L"1.2.3.", std::nullopt},
      {L".1.2.3", std::nullopt},
      {L"1.2.3.4 ", std::nullopt},
      {L"1.2.-3.4", std::nullopt},
      {L"", std::nullopt},
  };
  for (const VersionRow& row : rows) {
    EXPECT_EQ(ParseVersion(row.text), row.numbers) << std::string(row.text, row.text + std::wcslen(row.text));
  }
}

} // namespace
} // namespace splashbrand
