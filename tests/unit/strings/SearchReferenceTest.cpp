// The byte text search against a reference that decodes random texts forward.
#include "strings/StringUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Decodes the text from its start: a lead-byte value and the byte after it form one character.
// The search must agree with this forward reading although it decides each position by walking back.
std::vector<bool> CharacterStarts(const std::string& text) {
  std::vector<bool> starts(text.size(), false);
  for (std::size_t i = 0; i < text.size();) {
    starts[i] = true;
    i += strings::IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  }
  return starts;
}

bool EndsInLoneLeadByte(const std::string& text) {
  const std::vector<bool> starts = CharacterStarts(text);
  return !text.empty() && starts.back() && strings::IsLeadByte(static_cast<unsigned char>(text.back()));
}

std::int32_t ReferenceSearch(const std::string& pattern, const std::string& text, std::int32_t start,
                             std::int32_t count, bool backward) {
  if (pattern.empty() || EndsInLoneLeadByte(pattern) || start < 1 || count < 1) {
    return 0;
  }
  const std::vector<bool> starts = CharacterStarts(text);
  const std::int64_t regionEnd = std::min<std::int64_t>(std::int64_t{start} + count - 1, std::ssize(text));
  std::int32_t found = 0;
  for (std::int64_t p = start; p + std::ssize(pattern) - 1 <= regionEnd; ++p) {
    const auto index = static_cast<std::size_t>(p - 1);
    if (starts[index] && text.compare(index, pattern.size(), pattern) == 0) {
      found = static_cast<std::int32_t>(p);
      if (!backward) {
        break;
      }
    }
  }
  return found;
}

std::string RandomText(std::mt19937& random, std::size_t maxLength) {
  // Few distinct bytes, so that matches and runs of lead-byte values are frequent. The reference
  // compares bytes exactly; the locale comparison keeps these apart in code pages 1252 and 932.
  static constexpr char alphabet[] = {'a', 'b', '\x82', '\x9F', '\xA0', '\xE0'};
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
  std::string text(length(random), '\0');
  for (char& c : text) {
    c = alphabet[pick(random)];
  }
  return text;
}

TEST(SearchText, AgreesWithAForwardDecodingReference) {
  std::mt19937 random(20261214);
  std::uniform_int_distribution<std::int32_t> position(-1, 14);
  for (int round = 0; round < 20000; ++round) {
    const std::string pattern = RandomText(random, 3);
    const std::string text = RandomText(random, 12);
    const std::int32_t start = position(random);
    const std::int32_t count = position(random);
    SCOPED_TRACE(::testing::PrintToString(pattern) + " in " + ::testing::PrintToString(text) + " from " +
                 std::to_string(start) + " for " + std::to_string(count));
    ASSERT_EQ(strings::SearchText(pattern, text, start, count, false, strings::sdForward),
              ReferenceSearch(pattern, text, start, count, false));
    ASSERT_EQ(strings::SearchText(pattern, text, start, count, false, strings::sdBackward),
              ReferenceSearch(pattern, text, start, count, true));
  }
}

} // namespace
