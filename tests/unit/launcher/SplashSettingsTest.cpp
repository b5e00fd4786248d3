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
  const struct TRemoved {
    fs::path file;
    ~TRemoved() { fs::remove(file); }
  } removed{file};
  settings::TAccessIniFile ini{platform::TFilePath(file.string())};
  return ReadSplashSettings(ini, u"Built In", u"C:\\Acme\\acme.ini");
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

// Each number's value as read, or nothing where it cannot be read; absent and empty give the default.
TEST(ReadSplashSettings, ReadsEachNumberWithinItsRangeAndRefusesAnyOtherValue) {
  const auto read = [](const std::string& key, const std::optional<std::string>& value) {
    const std::string text = "[Splash]\r\n" + (value ? key + "=" + *value + "\r\n" : "");
    const TSplashSettings s = ReadFrom(text);
    if (key == "MinimumShowTime") {
      return s.MinimumShowTimeMs;
    }
    if (key == "FadeIn") {
      return s.FadeInMs;
    }
    return key == "FadeOut" ? s.FadeOutMs : s.TimeoutSeconds;
  };
  const struct {
    std::string key;
    std::optional<std::string> value;
    std::optional<std::uint32_t> read;
  } cases[] = {
      {"MinimumShowTime", std::nullopt, 0u},
      {"MinimumShowTime", "", 0u},
      {"MinimumShowTime", "0", 0u},
      {"MinimumShowTime", " \"800\" ", 800u},
      {"MinimumShowTime", "60000", 60000u},
      {"MinimumShowTime", "060000", 60000u},
      {"MinimumShowTime", "60001", {}},
      {"MinimumShowTime", "-1", {}},
      {"MinimumShowTime", "+5", {}},
      {"MinimumShowTime", "2s", {}},
      {"MinimumShowTime", "1.5", {}},
      {"MinimumShowTime", "4294967296", {}},
      {"MinimumShowTime", "99999999999", {}},
      {"MinimumShowTime", "\xEF\xBC\x91", {}},
      {"FadeIn", std::nullopt, 0u},
      {"FadeIn", "300", 300u},
      {"FadeIn", "2000", 2000u},
      {"FadeIn", "2001", {}},
      {"FadeIn", "0x10", {}},
      {"FadeOut", "", 0u},
      {"FadeOut", "0", 0u},
      {"FadeOut", "2000", 2000u},
      {"FadeOut", "3000", {}},
      {"FadeOut", "fast", {}},
      {"Timeout", std::nullopt, 300u},
      {"Timeout", "", 300u},
      {"Timeout", "5", 5u},
      {"Timeout", "3600", 3600u},
      {"Timeout", "4", {}},
      {"Timeout", "0", {}},
      {"Timeout", "3601", {}},
      {"Timeout", "60 ", 60u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + (c.value ? "=" + *c.value : " absent"));
    if (c.read) {
      EXPECT_EQ(read(c.key, c.value), *c.read);
      continue;
    }
    try {
      read(c.key, c.value);
      ADD_FAILURE() << "read";
    } catch (const ESettingValueError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("\"C:\\Acme\\acme.ini\""), std::string::npos) << message;
      EXPECT_NE(message.find(" " + c.key + " in the section [Splash]"), std::string::npos) << message;
    }
  }
}

TEST(ReadSplashSettings, TopMostIsOneOrZeroAndOnByDefault) {
  const struct {
    std::optional<std::string> value;
    std::optional<bool> topMost;
  } cases[] = {
      {std::nullopt, true}, {"", true}, {"1", true},  {" \"0\" ", false}, {"0", false}, {"2", {}},
      {"yes", {}},          {"00", {}}, {"true", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? "TopMost=" + *c.value : "absent");
    const std::string text = "[Splash]\r\n" + (c.value ? "TopMost=" + *c.value + "\r\n" : "");
    if (c.topMost) {
      EXPECT_EQ(ReadFrom(text).TopMost, *c.topMost);
    } else {
      EXPECT_THROW(ReadFrom(text), ESettingValueError);
    }
  }
}

// A fault names the file, the key and the value as written, and says what the key takes.
void ExpectRefused(const std::string& key, const std::string& value, const std::string& expected) {
  try {
    ReadFrom("[Splash]\r\n" + key + "=" + value + "\r\n");
    ADD_FAILURE() << "read";
  } catch (const ESettingValueError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("\"C:\\Acme\\acme.ini\" gives " + key + " in the section [Splash] as \""),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("\": it must be " + expected), std::string::npos) << message;
  }
}

TEST(ReadSplashSettings, AnAreaIsFourWholeNumbersOfWhichTheSizeIsAboveZero) {
  const struct {
    std::string value;
    std::optional<TArea> area;
  } cases[] = {
      {"0,0,1,1", TArea{0, 0, 1, 1}},
      {"8, 200 ,300,\t20", TArea{8, 200, 300, 20}},
      {"\"10,20,30,40\"", TArea{10, 20, 30, 40}},
      {"100000,100000,100000,100000", TArea{100000, 100000, 100000, 100000}},
      {"100001,0,1,1", {}},
      {"1,2,0,4", {}},
      {"1,2,3,0", {}},
      {"1,2,3", {}},
      {"1,2,3,4,", {}},
      {"1,2,3,4,5", {}},
      {",1,2,3", {}},
      {"1,,2,3", {}},
      {"-1,2,3,4", {}},
      {"1 2,3,4,5", {}},
      {"1;2;3;4", {}},
      {"x,y,w,h", {}},
      {"4294967297,0,1,1", {}},
  };
  for (const auto& c : cases) {
    for (const std::string key : {"StatusArea", "ProgressArea"}) {
      SCOPED_TRACE(key + "=" + c.value);
      if (!c.area) {
        ExpectRefused(key, c.value, "four whole numbers of pixels x,y,w,h");
        continue;
      }
      const TSplashSettings read = ReadFrom("[Splash]\r\n" + key + "=" + c.value + "\r\n");
      EXPECT_EQ(key == "StatusArea" ? read.StatusArea : read.ProgressArea, c.area);
      EXPECT_EQ(key == "StatusArea" ? read.ProgressArea : read.StatusArea, std::nullopt);
    }
  }
  EXPECT_EQ(ReadFrom("[Splash]\r\nStatusArea=\r\n").StatusArea, std::nullopt);
}

TEST(ReadSplashSettings, AColourIsAHashAndSixHexadecimalDigitsAndBlackByDefault) {
  const struct {
    std::string value;
    std::optional<TColour> colour;
  } cases[] = {
      {"", TColour{0, 0, 0}},
      {"#000000", TColour{0, 0, 0}},
      {"#FF8000", TColour{255, 128, 0}},
      {"#ff8001", TColour{255, 128, 1}},
      {" #0A0b0C ", TColour{10, 11, 12}},
      {"FF8000", {}},
      {"#FF800", {}},
      {"#FF80000", {}},
      {"#GG0000", {}},
      {"red", {}},
      {"#-10000", {}},
      {"#\xEF\xBC\x91"
       "00000",
       {}},
  };
  for (const auto& c : cases) {
    for (const std::string key : {"StatusColor", "ProgressColor"}) {
      SCOPED_TRACE(key + "=" + c.value);
      if (!c.colour) {
        ExpectRefused(key, c.value, "a colour as #RRGGBB");
        continue;
      }
      const TSplashSettings read = ReadFrom("[Splash]\r\n" + key + "=" + c.value + "\r\n");
      EXPECT_EQ(key == "StatusColor" ? read.StatusColour : read.ProgressColour, *c.colour);
    }
  }
}

TEST(ReadSplashSettings, CloseOnIsWindowOrReadyInAnyCaseAndWindowByDefault) {
  const struct {
    std::optional<std::string> value;
    std::optional<bool> ready;
  } cases[] = {
      {std::nullopt, false}, {"", false},     {"window", false}, {"Window", false}, {"ready", true},
      {" \"READY\" ", true}, {"windows", {}}, {"1", {}},         {"ready!", {}},    {"re ady", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? "CloseOn=" + *c.value : "absent");
    if (c.ready) {
      EXPECT_EQ(ReadFrom("[Splash]\r\n" + (c.value ? "CloseOn=" + *c.value + "\r\n" : "")).CloseOnReady,
                *c.ready);
    } else {
      ExpectRefused("CloseOn", *c.value, "window (");
    }
  }
}

TEST(ReadSplashSettings, TheNumbersAreReadOnlyFromTheSplashSection) {
  const TSplashSettings settings =
      ReadFrom("[Delphi]\r\nFullPath=a.exe\r\nTimeout=1\r\nTopMost=x\r\n[splash]\r\nfadeout=250\r\n");
  EXPECT_EQ(settings.FadeOutMs, 250u);
  EXPECT_EQ(settings.TimeoutSeconds, 300u);
  EXPECT_TRUE(settings.TopMost);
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
  EXPECT_EQ(entries, (std::vector<std::string>{"Delphi FullPath", "Splash Translucent", "Splash Caption",
                                               "Splash MinimumShowTime", "Splash FadeIn", "Splash FadeOut",
                                               "Splash Timeout", "Splash TopMost", "Splash CloseOn",
                                               "Splash StatusArea", "Splash ProgressArea",
                                               "Splash StatusColor", "Splash ProgressColor"}));
  const TSplashSettings settings = ReadFrom(text);
  EXPECT_EQ(settings.TargetPath, u"C:\\Program Files\\Example\\Example.exe");
  EXPECT_FALSE(settings.Translucent);
  EXPECT_EQ(settings.Caption, u"Built In");
  const TSplashSettings byDefault = ReadFrom("");
  EXPECT_EQ(settings.MinimumShowTimeMs, byDefault.MinimumShowTimeMs);
  EXPECT_EQ(settings.FadeInMs, byDefault.FadeInMs);
  EXPECT_EQ(settings.FadeOutMs, byDefault.FadeOutMs);
  EXPECT_EQ(settings.TimeoutSeconds, byDefault.TimeoutSeconds);
  EXPECT_EQ(settings.TopMost, byDefault.TopMost);
  EXPECT_EQ(settings.CloseOnReady, byDefault.CloseOnReady);
  EXPECT_EQ(settings.StatusArea, byDefault.StatusArea);
  EXPECT_EQ(settings.ProgressArea, byDefault.ProgressArea);
  EXPECT_EQ(settings.StatusColour, byDefault.StatusColour);
  EXPECT_EQ(settings.ProgressColour, byDefault.ProgressColour);
}

TEST(ReadSplashSettings, NamesTheLineThatCutTheDelphiSectionShortOnlyWhereFullPathIsNotRead) {
  EXPECT_EQ(ReadFrom("[Delphi]\r\nNote=see [x]\r\nFullPath=a.exe\r\n").TargetCutShortBy, u"Note=see [x]");
  EXPECT_EQ(ReadFrom("[Delphi]\r\nFullPath=a.exe\r\nNote=see [x]\r\n").TargetCutShortBy, u"");
  EXPECT_EQ(ReadFrom("[Delphi]\r\n[Other]\r\nFullPath=a.exe\r\n").TargetCutShortBy, u"");
}

} // namespace
