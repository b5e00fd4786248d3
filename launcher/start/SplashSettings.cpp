// The launcher's settings read from its settings file.
#include "launcher/start/SplashSettings.h"

#include "platform/CodePage.h"
#include "settings/IniEntries.h"

#include <optional>

namespace launcher::start {

namespace {

// A whole number of decimal digits within the range; nothing for any other text.
std::optional<std::uint32_t> WholeNumber(const std::u16string& text, std::uint32_t most) {
  if (text.empty() || text.size() > 10) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') {
      return std::nullopt;
    }
    value = value * 10 + static_cast<std::uint64_t>(c - u'0');
  }
  if (value > most) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// The [Splash] section of one settings file, its values told apart from absent or empty ones.
class TSplashSection {
public:
  TSplashSection(settings::TAccessIniFile& settings, const std::u16string& path) : FSettings(settings), FPath(path) {}

  // The default where the entry is absent or empty.
  std::uint32_t Number(const char* key, std::uint32_t least, std::uint32_t most, std::uint32_t byDefault,
                       const char* expected) const {
    const std::u16string value = Value(key);
    if (value.empty()) {
      return byDefault;
    }
    const std::optional<std::uint32_t> number = WholeNumber(value, most);
    if (!number || *number < least) {
      Unreadable(key, value, expected);
    }
    return *number;
  }

  // 1 or 0; the default where the entry is absent or empty.
  bool Switch(const char* key, bool byDefault, const char* expected) const {
    const std::u16string value = Value(key);
    if (value.empty()) {
      return byDefault;
    }
    if (value != u"1" && value != u"0") {
      Unreadable(key, value, expected);
    }
    return value == u"1";
  }

private:
  std::u16string Value(const char* key) const {
    return FSettings.ReadString(u"Splash", platform::AnsiToWide(key), u"");
  }

  [[noreturn]] void Unreadable(const char* key, const std::u16string& value, const char* expected) const {
    throw ESettingValueError("The settings file \"" + platform::WideToAnsi(FPath) + "\" gives " + key +
                             " in the section [Splash] as \"" + platform::WideToAnsi(value) +
                             "\": it must be " + expected);
  }

  settings::TAccessIniFile& FSettings;
  const std::u16string& FPath;
};

} // namespace

TSplashSettings ReadSplashSettings(settings::TAccessIniFile& settings, const std::u16string& defaultCaption,
                                   const std::u16string& path) {
  TSplashSettings read;
  read.TargetPath = settings.ReadString(u"Delphi", u"FullPath", u"");
  read.Translucent = settings.ReadString(u"Splash", u"Translucent", u"") == u"1";
  const std::u16string caption = settings.ReadString(u"Splash", u"Caption", u"");
  read.Caption = caption.empty() ? defaultCaption : caption;
  const TSplashSection splash(settings, path);
  read.MinimumShowTimeMs =
      splash.Number("MinimumShowTime", 0, 60'000, 0, "a whole number of milliseconds from 0 to 60000");
  read.FadeInMs = splash.Number("FadeIn", 0, 2'000, 0, "a whole number of milliseconds from 0 to 2000");
  read.FadeOutMs = splash.Number("FadeOut", 0, 2'000, 0, "a whole number of milliseconds from 0 to 2000");
  read.TimeoutSeconds =
      splash.Number("Timeout", 5, 3'600, kDefaultTimeoutSeconds, "a whole number of seconds from 5 to 3600");
  read.TopMost = splash.Switch("TopMost", true, "1 (above every other window) or 0 (an ordinary window)");
  if (read.TargetPath.empty()) {
    const std::optional<std::string> cut =
        LineCuttingSectionShort(settings.Lines(), settings.Coding(), "Delphi", "FullPath");
    read.TargetCutShortBy = cut ? LineToWide(settings.Coding(), *cut) : std::u16string();
  }
  return read;
}

} // namespace launcher::start
