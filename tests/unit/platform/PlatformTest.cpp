// Locale comparison, the code page's conversions and lead bytes, and files read beside a writer or
// through a save's replace step.
#include "SystemCodePage.h"
#include "TestThread.h"
#include "platform/CodePage.h"
#include "platform/FileContents.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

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

// The keys stand in for the comparison wherever names are hashed: equal keys exactly when the
// comparison reports equal. Names are drawn from letters in both cases, blanks, accented and
// full-width letters, and characters the system's comparison ignores (soft hyphen, zero-width
// non-joiner, U+FEFF).
TEST(LocaleComparison, KeysAreEqualExactlyWhenTheComparisonIs) {
  const std::u16string alphabet = u"aAbB \u00E9\u00C9\u00AD\u200C\uFEFF\uFF41-_";
  std::mt19937 random(44);
  const auto name = [&] {
    std::u16string text(random() % 4, u' ');
    for (char16_t& unit : text) {
      unit = alphabet[random() % alphabet.size()];
    }
    return text;
  };
  for (int round = 0; round < 3000; ++round) {
    const std::u16string a = name();
    const std::u16string b = name();
    for (const bool ignoreCase : {true, false}) {
      EXPECT_EQ(platform::LocaleWideKey(a, ignoreCase) == platform::LocaleWideKey(b, ignoreCase),
                platform::LocaleWideEqual(a, b, ignoreCase))
          << testing::PrintToString(std::vector<int>(a.begin(), a.end())) << " / "
          << testing::PrintToString(std::vector<int>(b.begin(), b.end())) << " " << ignoreCase;
      const std::string ansiA = platform::WideToAnsi(a);
      const std::string ansiB = platform::WideToAnsi(b);
      EXPECT_EQ(platform::LocaleBytesKey(ansiA, ignoreCase) == platform::LocaleBytesKey(ansiB, ignoreCase),
                platform::LocaleBytesEqual(ansiA, ansiB, ignoreCase));
    }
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

// A file that a save's replace step keeps missing for an instant is found once it is back; one missing
// for longer is not.
TEST(FileContents, AFileThatComesBackWithinAReplaceStepAppears) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("splash-platform-test-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "settings.ini";
  test::TTestThread save([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::ofstream(file, std::ios::binary) << "[Delphi]\r\n";
  });
  EXPECT_TRUE(platform::FileAppears(file.u16string()));
  save.Join();
  EXPECT_FALSE(platform::FileAppears((dir / "missing.ini").u16string()));
  std::filesystem::remove_all(dir);
}

#ifdef _WIN32
// A reader never stands in a writer's way, nor a writer in the reader's; a file held without sharing
// for an instant (a save's replace step) is read once it is let go, one held longer is refused.
TEST(FileContents, ReadsBesideAWriterAndWaitsOutAShortExclusiveHold) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("splash-platform-test-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "settings.ini";
  std::ofstream(file, std::ios::binary) << "[Delphi]\r\n";
  const auto hold = [&](DWORD share) {
    return ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  };

  const HANDLE writer = hold(FILE_SHARE_READ);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(platform::LoadFileBytes(file.u16string()), "[Delphi]\r\n");
  ::CloseHandle(writer);

  const HANDLE briefly = hold(0);
  ASSERT_NE(briefly, INVALID_HANDLE_VALUE);
  test::TTestThread release([briefly] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::CloseHandle(briefly);
  });
  EXPECT_EQ(platform::LoadFileBytes(file.u16string()), "[Delphi]\r\n");
  release.Join();

  const HANDLE held = hold(0);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_THROW(platform::LoadFileBytes(file.u16string()), std::exception);
  ::CloseHandle(held);
  std::filesystem::remove_all(dir);
}
#endif

} // namespace
