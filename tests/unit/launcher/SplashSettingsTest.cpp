#include "launcher/start/SplashSettings.h"
#include "settings/AccessIniFile.h"
#include "settings/IniEntries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

using namespace launcher::start;

namespace {

namespace fs = std::filesystem;

// The settings as the launcher reads them from a file of the text. The file's name is its own: the
// test cases and the builds' test runs go side by side.
TSplashSettings ReadFrom(const std::string& text) {
  const fs::path file =
      fs::temp_directory_path() / ("splash-settings-test-" + std::to_string(std::random_device{}()) + ".ini");
  std::ofstream(file, std::ios::binary) << text;
  settings::TAccessIniFile ini{platform::TFilePath(file.string())};
  TSplashSettings settings = ReadSplashSettings(ini, u"Built In");
  fs::remove(file);
  return settings;
}

TEST(ReadSplashSettings, OnlyTheValueOneAfterTrimmingAndUnquotingMakesTheSplashTranslucent) {
  const struct {
    std::optional<std::string> value;
    bool translucent;
  } cases[] = {
      {"1", true},  {" 1 ", true}, {"\"1\"", true},       {"\" 1 \"", false},
      {"0", false}, {"2", false},  {"yes", false},        {"true", false},
      {"", false},  {"01", false}, {std::nullopt, false},
  };
  for (const auto& c : cases) {
    const std::string entry = c.value ? "Translucent=" + *c.value + "\r\n" : "";
    SCOPED_TRACE(c.value ? "Translucent=" + *c.value : "no Translucent entry");
    const TSplashSettings settings =
        ReadFrom("[Delphi]\r\nFullPath=C:\\App\\app.exe\r\n[Splash]\r\n" + entry);
    EXPECT_EQ(settings.Translucent, c.translucent);
    EXPECT_EQ(settings.TargetPath, u"C:\\App\\app.exe");
  }
}

TEST(ReadSplashSettings, ReadsTheSettingOnlyFromTheSplashSection) {
  EXPECT_FALSE(ReadFrom("[Delphi]\r\nFullPath=app.exe\r\nTranslucent=1\r\n").Translucent);
  EXPECT_TRUE(ReadFrom("[splash]\r\ntranslucent=1\r\n[Delphi]\r\nFullPath=app.exe\r\n").Translucent);
}

TEST(ReadSplashSettings, TheCaptionIsTheSettingOrTheDefaultWhenItIsAbsentOrEmpty) {
  const struct {
    const char* what;
    std::string file;
    std::u16string caption;
  } cases[] = {
      {"absent", "[Splash]\r\nTranslucent=1\r\n", u"Built In"},
      {"empty", "[Splash]\r\nCaption=\r\n", u"Built In"},
      {"blanks and quotes only", "[Splash]\r\nCaption= \"\" \r\n", u"Built In"},
      {"in another section", "[Delphi]\r\nCaption=Acme\r\n", u"Built In"},
      {"set, trimmed and unquoted", "[splash]\r\ncaption = \" Acme Viewer \"\r\n", u" Acme Viewer "},
      // UTF-8 (well-formed beyond ASCII): every script, whatever the ANSI code page.
      {"in any script",
       "[Splash]\nCaption=\xD0\x92\xD1\x8C\xD1\x8E\xD0\xB5\xD1\x80 \xE8\xA3\xBD\xE5\x93\x81\n",
       u"\u0412\u044c\u044e\u0435\u0440 \u88fd\u54c1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadFrom(c.file).Caption, c.caption);
  }
}

TEST(ReadSplashSettings, ThePathComesInUtf16FromAUtf8File) {
  EXPECT_EQ(ReadFrom("[Delphi]\nFullPath=C:\\\xD0\x94\xD0\xBE\xD0\xBC\\app.exe\n").TargetPath,
            u"C:\\\u0414\u043e\u043c\\app.exe");
}

// The sample shipped in the release zip: its comments open no section, and it reads as it says.
TEST(ReadSplashSettings, TheSampleFileHoldsExactlyTheSettingsItDescribes) {
  std::ifstream sample(SPLASH_SAMPLE_INI, std::ios::binary);
  ASSERT_TRUE(sample) << SPLASH_SAMPLE_INI;
  const std::string text{std::istreambuf_iterator<char>(sample), {}};
  platform::TStringList lines;
  lines.SetText(text);
  std::vector<std::string> entries;
  for (const settings::TIniEntry& entry : settings::ReadableEntries(lines, settings::lcAnsi)) {
    entries.push_back(entry.Section + " " + entry.Key);
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"Delphi FullPath", "Splash Translucent", "Splash Caption"}));
  const TSplashSettings settings = ReadFrom(text);
  EXPECT_EQ(settings.TargetPath, u"C:\\Program Files\\Example\\Example.exe");
  EXPECT_FALSE(settings.Translucent);
  EXPECT_EQ(settings.Caption, u"Built In");
}

TEST(ReadSplashSettings, NamesTheLineThatCutTheDelphiSectionShortOnlyWhereFullPathIsNotRead) {
  EXPECT_EQ(ReadFrom("[Delphi]\r\nNote=see [x]\r\nFullPath=a.exe\r\n").TargetCutShortBy, u"Note=see [x]");
  EXPECT_EQ(ReadFrom("[Delphi]\r\nFullPath=a.exe\r\nNote=see [x]\r\n").TargetCutShortBy, u"");
  EXPECT_EQ(ReadFrom("[Delphi]\r\n[Other]\r\nFullPath=a.exe\r\n").TargetCutShortBy, u"");
}

} // namespace
