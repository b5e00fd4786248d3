#include "launcher/SplashSettings.h"
#include "settings/AccessIniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// The settings as the launcher reads them from a file of the text. The file's name is its own: the
// test cases and the builds' test runs go side by side.
TSplashSettings ReadFrom(const std::string& text) {
  const fs::path file =
      fs::temp_directory_path() / ("splash-settings-test-" + std::to_string(std::random_device{}()) + ".ini");
  std::ofstream(file, std::ios::binary) << text;
  TAccessIniFile ini{platform::TFilePath(file.string())};
  TSplashSettings settings = ReadSplashSettings(ini);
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
    EXPECT_EQ(settings.TargetPath, "C:\\App\\app.exe");
  }
}

TEST(ReadSplashSettings, ReadsTheSettingOnlyFromTheSplashSection) {
  EXPECT_FALSE(ReadFrom("[Delphi]\r\nFullPath=app.exe\r\nTranslucent=1\r\n").Translucent);
  EXPECT_TRUE(ReadFrom("[splash]\r\ntranslucent=1\r\n[Delphi]\r\nFullPath=app.exe\r\n").Translucent);
}

} // namespace
