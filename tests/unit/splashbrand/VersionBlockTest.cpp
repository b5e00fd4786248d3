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
  const Bytes written = WriteVersionBlock(root);

  const std::optional<VersionNode> read = ReadVersionBlock(written);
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
  const std::optional<VersionNode> read = ReadVersionBlock(WriteVersionBlock(root));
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

TEST(VersionBlock, RefusesDamagedBlocks) {
  const Bytes good = WriteVersionBlock(NewVersionBlock());
  EXPECT_FALSE(ReadVersionBlock(Bytes(good.begin(), good.begin() + 4)));
  Bytes childTooLong = good;
  Write16(childTooLong, 92, 0xFFF0); // StringFileInfo's length, past its parent's end
  EXPECT_FALSE(ReadVersionBlock(childTooLong));

  VersionNode notFixed = NewVersionBlock();
  notFixed.bytes.assign(52, 0);
  EXPECT_FALSE(ApplyBrand(notFixed, VersionBrand{}));
}

// Some compilers count a text's length in bytes: the text still ends at its NUL.
TEST(VersionBlock, TextLengthCountedInBytes) {
  VersionNode root = NewVersionBlock();
  VersionBrand brand;
  brand.product = u"Acme";
  ApplyBrand(root, brand);
  Bytes written = WriteVersionBlock(root);
  const Bytes key = {'A', 0, 'c', 0, 'm', 0, 'e', 0, 0, 0};
  const auto text = std::search(written.begin(), written.end(), key.begin(), key.end());
  ASSERT_NE(text, written.end());
  // The node's header sits before its key "ProductName" (11 units, a NUL and 2 bytes of padding).
  const std::size_t header = static_cast<std::size_t>(text - written.begin()) - 6 - 24 - 2;
  ASSERT_EQ(Read16(written, header + 2), 5);
  Write16(written, header + 2, 10);
  const std::optional<VersionNode> read = ReadVersionBlock(written);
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
