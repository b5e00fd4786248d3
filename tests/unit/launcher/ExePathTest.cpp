// The launcher's own folder and settings file path from its module name, in any script and under a
// double-byte code page.
#include "launcher/start/ExePathUnit.h"

#include "platform/CodePage.h"
#include "platform/ModuleFileName.h"

#include <gtest/gtest.h>

#include <string>

using namespace launcher::start;

namespace {

struct PathCase {
  std::string moduleFileName;
  std::string expected;
};

// ASCII widened unit by unit: the UTF-16 forms follow the same rules.
std::u16string Widened(const std::string& ascii) {
  return {ascii.begin(), ascii.end()};
}

bool DoubleByteCodePage() {
  return platform::IsSystemLeadByte(0x83);
}

TEST(ExeDir, CutsAtTheLastSeparatorAndKeepsOnlyARootsSeparator) {
  const PathCase cases[] = {
      {"C:\\Apps\\Splash\\splashlauncher.exe", "C:\\Apps\\Splash"},
      {"C:\\splashlauncher.exe", "C:\\"},
      {"C:splashlauncher.exe", "C:"},
      {"\\splashlauncher.exe", "\\"},
      {"\\\\server\\share\\splashlauncher.exe", "\\\\server\\share"},
      {"C:\\Apps\\\\splashlauncher.exe", "C:\\Apps\\\\"},
      {"C:\\My.Apps\\splash.launcher.exe", "C:\\My.Apps"},
      {"splashlauncher.exe", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moduleFileName);
    EXPECT_EQ(ExeDirOf(c.moduleFileName), c.expected);
    EXPECT_EQ(ExeDirOf(Widened(c.moduleFileName)), Widened(c.expected));
  }
}

TEST(ExeDir, PicturePathInADriveRootCarriesTwoSeparators) {
  EXPECT_EQ(ExeDirOf("D:\\splashlauncher.exe") + "\\" + "splash.png", "D:\\\\splash.png");
}

TEST(ExeIniPath, ReplacesOnlyTheTextFromTheLastDotOfTheFileName) {
  const PathCase cases[] = {
      {"C:\\Apps\\splashlauncher.exe", "C:\\Apps\\splashlauncher.ini"},
      {"C:\\splashlauncher.exe", "C:\\splashlauncher.ini"},
      {"C:\\Apps\\splash.launcher.v2.exe", "C:\\Apps\\splash.launcher.v2.ini"},
      {"C:\\Apps\\splashlauncher", "C:\\Apps\\splashlauncher.ini"},
      {"C:\\My.Apps\\splashlauncher", "C:\\My.Apps\\splashlauncher.ini"},
      {"C:\\Apps\\splashlauncher.", "C:\\Apps\\splashlauncher.ini"},
      {"C:splash.exe", "C:splash.ini"},
      {"C:.exe", "C:.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moduleFileName);
    EXPECT_EQ(ExeIniPathOf(c.moduleFileName), c.expected);
    EXPECT_EQ(ExeIniPathOf(Widened(c.moduleFileName)), Widened(c.expected));
  }
}

TEST(ExePathsW, KeepFolderNamesInAnyScript) {
  const std::u16string module = u"C:\\Users\\\u0414\u043e\u043c\\\u30c6\u30b9\u30c8.v1\\splash.exe";
  EXPECT_EQ(ExeDirOf(module), u"C:\\Users\\\u0414\u043e\u043c\\\u30c6\u30b9\u30c8.v1");
  EXPECT_EQ(ExeIniPathOf(module), u"C:\\Users\\\u0414\u043e\u043c\\\u30c6\u30b9\u30c8.v1\\splash.ini");
}

// Shift_JIS: "\x83\x5C" is KATAKANA SO and "\x95\x5C" is the kanji for "table"; their second byte is
// the value of "\".
TEST(ExePathsUnderCodePage932, SecondBytesOfDoubleByteCharactersAreNoSeparators) {
  if (!DoubleByteCodePage()) {
    GTEST_SKIP() << "needs a double-byte ANSI code page";
  }
  const PathCase dirCases[] = {
      {"C:\\\x83\x5C\x83\x74\x83\x67\\splashlauncher.exe", "C:\\\x83\x5C\x83\x74\x83\x67"},
      {"C:\\Apps\\\x95\x5C\\splashlauncher.exe", "C:\\Apps\\\x95\x5C"},
      {"C:\\Apps\\\x95\x5Csplash.exe", "C:\\Apps"},
      {"C:\\\x95\x5C", "C:\\"},
  };
  for (const auto& c : dirCases) {
    SCOPED_TRACE(c.moduleFileName);
    EXPECT_EQ(ExeDirOf(c.moduleFileName), c.expected);
  }
  const PathCase iniCases[] = {
      {"C:\\\x83\x5C\x83\x74\x83\x67\\splashlauncher.exe",
       "C:\\\x83\x5C\x83\x74\x83\x67\\splashlauncher.ini"},
      {"C:\\Apps\\x.\x95\x5C", "C:\\Apps\\x.ini"},
      {"C:\\My.Apps\\\x95\x5C", "C:\\My.Apps\\\x95\x5C.ini"},
  };
  for (const auto& c : iniCases) {
    SCOPED_TRACE(c.moduleFileName);
    EXPECT_EQ(ExeIniPathOf(c.moduleFileName), c.expected);
  }
}

#ifdef _WIN32
TEST(ExePaths, FollowTheRunningExecutable) {
  const std::string module = platform::ModuleFileName();
  ASSERT_GT(module.size(), 4u);
  EXPECT_EQ(GetExeDir() + "\\" + module.substr(GetExeDir().size() + 1), module);
  EXPECT_EQ(GetExeIniPath(), module.substr(0, module.size() - 4) + ".ini");

  const std::u16string wide = platform::ModuleFileNameW();
  EXPECT_EQ(platform::WideToAnsi(wide), module);
  EXPECT_EQ(platform::WideToAnsi(GetExeDirW()), GetExeDir());
  EXPECT_EQ(GetExeIniPathW(), wide.substr(0, wide.size() - 4) + u".ini");
}
#endif

} // namespace
