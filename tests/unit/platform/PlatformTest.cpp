#include "SystemCodePage.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

struct CompareCase {
  std::string a;
  std::string b;
  bool ignoreCase;
  bool equal;
};

TEST(LocaleComparison, ByteAndWideFormsAgreeOnAsciiText) {
  const CompareCase cases[] = {
      {"", "", false, true},
      {"abc", "abc", false, true},
      {"abc", "ABC", false, false},
      {"abc", "ABC", true, true},
      {"abc", "abd", true, false},
      {"abc", "abcd", true, false},
      {"Delphi", "DELPHI", true, true},
      {"a b", "ab", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(platform::LocaleBytesEqual(c.a, c.b, c.ignoreCase), c.equal);
    EXPECT_EQ(platform::LocaleWideEqual(platform::AnsiToWide(c.a), platform::AnsiToWide(c.b), c.ignoreCase),
              c.equal);
  }
}

TEST(CodePage, AsciiRoundTripsUnchanged) {
  std::string ascii;
  for (int c = 1; c < 0x80; ++c) {
    ascii.push_back(static_cast<char>(c));
  }
  const std::u16string wide = platform::AnsiToWide(ascii);
  ASSERT_EQ(wide.size(), ascii.size());
  for (std::size_t i = 0; i < ascii.size(); ++i) {
    EXPECT_EQ(wide[i], static_cast<char16_t>(ascii[i]));
  }
  EXPECT_EQ(platform::WideToAnsi(wide), ascii);
  EXPECT_TRUE(platform::AnsiToWide("").empty());
  EXPECT_TRUE(platform::WideToAnsi(u"").empty());
}

TEST(CodePage, SystemCodePageDecidesHighBytesAndLeadBytes) {
  switch (testfiles::SystemCodePage()) {
  case 1252:
    EXPECT_EQ(platform::AnsiToWide("\x80\xE9"), u"\u20AC\u00E9");
    EXPECT_EQ(platform::WideToAnsi(u"\u20AC\u00E9"), "\x80\xE9");
    EXPECT_EQ(platform::WideToAnsi(u"\u3042"), "?");
    for (int b = 0; b < 256; ++b) {
      EXPECT_FALSE(platform::IsSystemLeadByte(static_cast<unsigned char>(b))) << b;
    }
    break;
  case 932:
    // HIRAGANA LETTER A, then the half-width katakana at A6.
    EXPECT_EQ(platform::AnsiToWide("\x82\xA0\xA6"), u"\u3042\uFF66");
    EXPECT_EQ(platform::WideToAnsi(u"\u3042\uFF66"), "\x82\xA0\xA6");
    EXPECT_TRUE(platform::IsSystemLeadByte(0x82));
    EXPECT_TRUE(platform::IsSystemLeadByte(0xE0));
    EXPECT_FALSE(platform::IsSystemLeadByte('A'));
    EXPECT_FALSE(platform::IsSystemLeadByte(0xA6));
    break;
  default:
    FAIL() << "unexpected ANSI code page " << testfiles::SystemCodePage();
  }
}

TEST(FileSystem, FileExistsCountsFilesOnly) {
  // A folder of its own: the Wine runs under both code pages go side by side.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("splash-platform-test-" + std::to_string(std::random_device{}()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = dir / "present.txt";
  std::ofstream(file) << "x";

  EXPECT_TRUE(platform::FileExists(file.string()));
  EXPECT_FALSE(platform::FileExists(dir.string()));
  EXPECT_FALSE(platform::FileExists((dir / "missing.txt").string()));
  EXPECT_FALSE(platform::FileExists((dir / "missing" / "deeper.txt").string()));
  EXPECT_FALSE(platform::FileExists(""));
  std::filesystem::remove_all(dir);
}

} // namespace
