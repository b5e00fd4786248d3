// String table blocks: where the caption lies, a block's bytes written and read, and a cut block refused.
#include "StringTable.h"

#include <gtest/gtest.h>

namespace splashbrand {
namespace {

TEST(StringTable, TheCaptionIsTheSecondStringOfTheFirstBlock) {
  EXPECT_EQ(StringBlockName(kCaptionStringId), 1);
  EXPECT_EQ(StringBlockIndex(kCaptionStringId), 1u);
  EXPECT_EQ(StringBlockName(16), 2);
  EXPECT_EQ(StringBlockIndex(17), 1u);
}

TEST(StringTable, ABlockIsSixteenCountedStrings) {
  StringBlock block;
  block[1] = u"A\u0416\U0001F680";
  block[15] = u"z";
  const std::optional<Bytes> bytes = WriteStringBlock(block);
  ASSERT_TRUE(bytes);
  // The empty strings are a count of 0 each; the others their counts of UTF-16 units and the units.
  const Bytes expected = {0, 0, 4, 0, 'A', 0, 0x16, 0x04, 0x3D, 0xD8, 0x80, 0xDE, 0,   0,
                          0, 0, 0, 0, 0,   0, 0,    0,    0,    0,    0,    0,    0,   0,
                          0, 0, 0, 0, 0,   0, 0,    0,    0,    0,    1,    0,    'z', 0};
  EXPECT_EQ(*bytes, expected);
  EXPECT_EQ(ReadStringBlock(*bytes), block);
}

TEST(StringTable, ABlockThatEndsInsideAStringIsRefused) {
  const Bytes whole = *WriteStringBlock(StringBlock{u"", u"caption"});
  for (std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{17}, whole.size() - 1}) {
    EXPECT_FALSE(ReadStringBlock(ByteView(whole).first(size))) << size;
  }
  StringBlock tooLong;
  tooLong[1] = std::u16string(65536, u'x');
  EXPECT_FALSE(WriteStringBlock(tooLong));
}

} // namespace
} // namespace splashbrand
