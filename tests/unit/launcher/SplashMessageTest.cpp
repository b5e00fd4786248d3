#include "launcher/splash/SplashMessage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace launcher::splash;

namespace {

// The bytes of UTF-16 code units as another process sends them.
std::vector<unsigned char> Bytes(const std::u16string& units) {
  std::vector<unsigned char> bytes(units.size() * 2);
  std::memcpy(bytes.data(), units.data(), bytes.size());
  return bytes;
}

std::vector<unsigned char> Bytes(std::int32_t value) {
  std::vector<unsigned char> bytes(sizeof(value));
  std::memcpy(bytes.data(), &value, sizeof(value));
  return bytes;
}

TEST(DecodeSplashMessage, TakesTheThreeKindsAndRefusesEverythingElse) {
  const std::vector<unsigned char> hello = Bytes(u"Loading plugins\u2026");
  const std::vector<unsigned char> fifty = Bytes(50);
  const struct {
    const char* name;
    std::uintptr_t kind;
    const void* data;
    std::size_t bytes;
    bool taken;
  } cases[] = {
      {"a status", 1, hello.data(), hello.size(), true},
      {"an empty status, no pointer", 1, nullptr, 0, true},
      {"an empty status with a pointer", 1, hello.data(), 0, true},
      {"a status without a pointer", 1, nullptr, hello.size(), false},
      {"a status of an odd byte count", 1, hello.data(), 3, false},
      {"one byte of a status", 1, hello.data(), 1, false},
      {"a progress", 2, fifty.data(), 4, true},
      {"a progress without a pointer", 2, nullptr, 4, false},
      {"a progress of no bytes", 2, nullptr, 0, false},
      {"a short progress", 2, fifty.data(), 3, false},
      {"a progress of 64 bits", 2, hello.data(), 8, false},
      {"a ready", 3, nullptr, 0, true},
      {"a ready with a pointer and no bytes", 3, hello.data(), 0, true},
      {"a ready with bytes", 3, hello.data(), 2, false},
      {"a ready with bytes and no pointer", 3, nullptr, 2, false},
      {"kind 0", 0, nullptr, 0, false},
      {"kind 4", 4, fifty.data(), 4, false},
      {"the largest kind", static_cast<std::uintptr_t>(-1), hello.data(), hello.size(), false},
      {"a kind of 1 in the upper bits",
       static_cast<std::uintptr_t>(1) << (sizeof(std::uintptr_t) * 8 - 1) | 1, hello.data(), hello.size(),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeSplashMessage(c.kind, c.data, c.bytes).has_value(), c.taken);
  }
}

TEST(DecodeSplashMessage, ProgressIsClampedToItsRangeAndMinusOneHidesTheBar) {
  const struct {
    std::int32_t sent;
    int taken;
  } cases[] = {
      {0, 0},  {1, 1},        {50, 50}, {100, 100}, {101, 100}, {INT32_MAX, 100}, {-1, kProgressHidden},
      {-2, 0}, {INT32_MIN, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    const std::vector<unsigned char> bytes = Bytes(c.sent);
    const std::optional<TSplashMessage> message = DecodeSplashMessage(2, bytes.data(), bytes.size());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->Kind, TSplashMessageKind::Progress);
    EXPECT_EQ(message->Progress, c.taken);
  }
}

// At most 512 bytes are read; the cut never leaves half a surrogate pair; controls show as spaces and
// a lone surrogate as the replacement character. A sender's bytes need not be aligned.
TEST(DecodeSplashMessage, AStatusIsCutAtACharactersBoundaryAndMadeSafeToDraw) {
  const std::u16string pair = u"\U0001F600";
  const std::u16string units255(255, u'a');
  const struct {
    const char* name;
    std::u16string sent;
    std::u16string taken;
  } cases[] = {
      {"plain", u"Loading", u"Loading"},
      {"256 units", std::u16string(256, u'b'), std::u16string(256, u'b')},
      {"257 units", std::u16string(257, u'c'), std::u16string(256, u'c')},
      {"far beyond", std::u16string(5000, u'd'), std::u16string(256, u'd')},
      {"a pair across the cut", units255 + pair + u"zz", units255},
      {"a pair just within", std::u16string(254, u'a') + pair + u"zz", std::u16string(254, u'a') + pair},
      {"a pair at the end", u"ok" + pair, u"ok" + pair},
      {"a lone high surrogate",
       u"a\xD800"
       u"b",
       u"a\uFFFDb"},
      {"a lone low surrogate", u"a\xDC00", u"a\uFFFD"},
      {"reversed halves", u"\xDC00\xD800", u"\uFFFD\uFFFD"},
      {"line breaks and tabs", u"one\r\ntwo\tthree", u"one  two three"},
      {"nulls", std::u16string(u"a\0b", 3), u"a b"},
      {"delete",
       u"a\x7F"
       u"b",
       u"a b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> bytes(1);
    const std::vector<unsigned char> text = Bytes(c.sent);
    bytes.insert(bytes.end(), text.begin(), text.end());
    const std::optional<TSplashMessage> message = DecodeSplashMessage(1, bytes.data() + 1, text.size());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->Kind, TSplashMessageKind::Status);
    EXPECT_TRUE(message->Status == c.taken) << message->Status.size() << " units taken";
  }
}

} // namespace
