// Random valid Shift_JIS texts: every byte's kind agrees with a forward reading, and no match starts
// on a trail byte.
#include "strings/StringUnit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// A valid Shift_JIS text with the kind of every byte, as a forward reading of its characters gives it.
struct KindedText {
  std::string bytes;
  std::vector<strings::TByteKind> kinds;
};

unsigned char PickFrom(std::mt19937& random, std::initializer_list<std::pair<int, int>> ranges) {
  int total = 0;
  for (const auto& [low, high] : ranges) {
    total += high - low + 1;
  }
  int index = std::uniform_int_distribution<int>(0, total - 1)(random);
  for (const auto& [low, high] : ranges) {
    if (index <= high - low) {
      return static_cast<unsigned char>(low + index);
    }
    index -= high - low + 1;
  }
  return 0;
}

// Single bytes are ASCII and half-width katakana; a double-byte character is a lead byte and a
// trail byte, whose range includes many lead-byte values, the case the backward walk must get right.
KindedText RandomShiftJis(std::mt19937& random, int characters) {
  KindedText text;
  std::bernoulli_distribution doubleByte(0.6);
  for (int i = 0; i < characters; ++i) {
    if (doubleByte(random)) {
      text.bytes.push_back(static_cast<char>(PickFrom(random, {{0x81, 0x9F}, {0xE0, 0xFC}})));
      text.bytes.push_back(static_cast<char>(PickFrom(random, {{0x40, 0x7E}, {0x80, 0xFC}})));
      text.kinds.insert(text.kinds.end(), {strings::bkLead, strings::bkTrail});
    } else {
      text.bytes.push_back(static_cast<char>(PickFrom(random, {{0x20, 0x7E}, {0xA1, 0xDF}})));
      text.kinds.push_back(strings::bkSingle);
    }
  }
  return text;
}

TEST(ShiftJisProperty, ByteKindAtAgreesWithAForwardWalkAndNoMatchStartsOnATrailByte) {
  std::mt19937 random(932);
  for (int round = 0; round < 3000; ++round) {
    const KindedText text = RandomShiftJis(random, std::uniform_int_distribution<int>(1, 24)(random));
    SCOPED_TRACE(::testing::PrintToString(text.bytes));
    const auto length = static_cast<std::int32_t>(text.bytes.size());
    for (std::int32_t pos = 1; pos <= length; ++pos) {
      ASSERT_EQ(strings::ByteKindAt(text.bytes, pos), text.kinds[static_cast<std::size_t>(pos - 1)])
          << "at " << pos;
    }

    // Patterns cut anywhere from the text itself, so that many start on a trail byte: where such a
    // pattern is found, it must be at a character boundary.
    std::uniform_int_distribution<std::int32_t> cut(1, length);
    for (int probe = 0; probe < 8; ++probe) {
      const std::int32_t from = cut(random);
      const std::int32_t size = std::uniform_int_distribution<std::int32_t>(1, length - from + 1)(random);
      const std::string pattern =
          text.bytes.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(size));
      const std::int32_t found = strings::PosText(pattern, text.bytes, false);
      if (found > 0) {
        EXPECT_NE(text.kinds[static_cast<std::size_t>(found - 1)], strings::bkTrail)
            << ::testing::PrintToString(pattern);
      }
      if (text.kinds[static_cast<std::size_t>(from - 1)] != strings::bkTrail &&
          text.kinds[static_cast<std::size_t>(from + size - 2)] != strings::bkLead) {
        // A pattern of whole characters is always found, at its own place or earlier.
        EXPECT_GE(found, 1) << ::testing::PrintToString(pattern);
        EXPECT_LE(found, from);
      }
    }
  }
}

} // namespace
