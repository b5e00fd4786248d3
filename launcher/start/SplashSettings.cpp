// The launcher's settings read from its settings file.
#include "launcher/start/SplashSettings.h"

#include "platform/CodePage.h"
#include "settings/IniEntries.h"
#include "strings/StringUnit.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The settings' words compare with the ASCII letters folded, the same under every locale.
bool AsciiCaseEqual(std::u16string_view text, std::u16string_view word) {
  return std::ranges::equal(text, word, [](char16_t a, char16_t b) {
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    return lower(a) == lower(b);
  });
}

// The largest coordinate or size an area may give: far beyond any picture.
constexpr std::uint32_t kMostAreaPixels = 100'000;

// The [Splash] section of one settings file, its values told apart from absent or empty ones.
class TSplashSection {
public:
  TSplashSection(settings::TAccessIniFile& settings, const std::u16string& path)
      : FSettings(settings), FPath(path) {}

  // The default where the entry is absent or empty; the fault names the unit of the number.
  std::uint32_t Number(std::u16string_view key, std::uint32_t least, std::uint32_t most,
                       std::uint32_t byDefault, platform::TMessageId fault) const {
    const std::u16string value = Value(key);
    if (value.empty()) {
      return byDefault;
    }
    const std::optional<std::uint32_t> number = WholeNumber(value, most);
    if (!number || *number < least) {
      Unreadable(fault, key, value,
                 {{u"least", platform::AnsiToWide(std::to_string(least))},
                  {u"most", platform::AnsiToWide(std::to_string(most))}});
    }
    return *number;
  }

  // "x,y,w,h": four whole numbers of pixels, the width and the height above 0, blanks around each
  // allowed; nothing where the entry is absent or empty.
  std::optional<TArea> Area(std::u16string_view key) const {
    const std::u16string value = Value(key);
    if (value.empty()) {
      return std::nullopt;
    }
    std::uint32_t numbers[4] = {};
    std::size_t from = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const std::size_t comma = value.find(u',', from);
      const bool last = i == 3;
      std::optional<std::uint32_t> number;
      if (last == (comma == std::u16string::npos)) {
        const std::size_t end = last ? value.size() : comma;
        number = WholeNumber(strings::TrimBlanks(value.substr(from, end - from)), kMostAreaPixels);
      }
      if (!number || (i >= 2 && *number == 0)) {
        Unreadable(platform::TMessageId::SettingArea, key, value, {});
      }
      numbers[i] = *number;
      from = comma + 1;
    }
    return TArea{static_cast<int>(numbers[0]), static_cast<int>(numbers[1]), static_cast<int>(numbers[2]),
                 static_cast<int>(numbers[3])};
  }

  // "#RRGGBB" in hexadecimal digits of either case; the default where the entry is absent or empty.
  TColour Colour(std::u16string_view key, TColour byDefault) const {
    const std::u16string value = Value(key);
    if (value.empty()) {
      return byDefault;
    }
    std::uint32_t rgb = 0;
    bool read = value.size() == 7 && value[0] == u'#';
    for (std::size_t i = 1; read && i < value.size(); ++i) {
      const char16_t c = value[i];
      const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                        : c >= u'a' && c <= u'f' ? c - u'a' + 10
                        : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                 : -1;
      read = digit >= 0;
      rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
    }
    if (!read) {
      Unreadable(platform::TMessageId::SettingColour, key, value, {});
    }
    return TColour{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                   static_cast<std::uint8_t>(rgb)};
  }

  // One of two words, in any case of their letters: true for the second; the default where the entry is
  // absent or empty.
  bool Choice(std::u16string_view key, std::u16string_view first, std::u16string_view second, bool byDefault,
              platform::TMessageId fault) const {
    const std::u16string value = Value(key);
    if (value.empty()) {
      return byDefault;
    }
    if (!AsciiCaseEqual(value, second) && !AsciiCaseEqual(value, first)) {
      Unreadable(fault, key, value, {});
    }
    return AsciiCaseEqual(value, second);
  }

  // 1 or 0; the default where the entry is absent or empty.
  bool Switch(std::u16string_view key, bool byDefault, platform::TMessageId fault) const {
    const std::u16string value = Value(key);
    if (value.empty()) {
      return byDefault;
    }
    if (value != u"1" && value != u"0") {
      Unreadable(fault, key, value, {});
    }
    return value == u"1";
  }

private:
  std::u16string Value(std::u16string_view key) const {
    return FSettings.ReadString(u"Splash", std::u16string(key), u"");
  }

  [[noreturn]] void Unreadable(platform::TMessageId fault, std::u16string_view key,
                               const std::u16string& value,
                               std::vector<platform::TMessageInsert> more) const {
    std::vector<platform::TMessageInsert> inserts{
        {u"file", FPath}, {u"key", std::u16string(key)}, {u"value", value}};
    inserts.insert(inserts.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    throw ESettingValueError(platform::TMessage{fault, std::move(inserts)});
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
  using platform::TMessageId;
  read.MinimumShowTimeMs = splash.Number(u"MinimumShowTime", 0, 60'000, 0, TMessageId::SettingMilliseconds);
  read.FadeInMs = splash.Number(u"FadeIn", 0, 2'000, 0, TMessageId::SettingMilliseconds);
  read.FadeOutMs = splash.Number(u"FadeOut", 0, 2'000, 0, TMessageId::SettingMilliseconds);
  read.TimeoutSeconds =
      splash.Number(u"Timeout", 5, 3'600, kDefaultTimeoutSeconds, TMessageId::SettingSeconds);
  read.TopMost = splash.Switch(u"TopMost", true, TMessageId::SettingTopMost);
  read.StatusArea = splash.Area(u"StatusArea");
  read.ProgressArea = splash.Area(u"ProgressArea");
  read.StatusColour = splash.Colour(u"StatusColor", {});
  read.ProgressColour = splash.Colour(u"ProgressColor", {});
  read.CloseOnReady = splash.Choice(u"CloseOn", u"window", u"ready", false, TMessageId::SettingCloseOn);
  if (read.TargetPath.empty()) {
    const std::optional<std::string> cut =
        LineCuttingSectionShort(settings.Lines(), settings.Coding(), "Delphi", "FullPath");
    read.TargetCutShortBy = cut ? LineToWide(settings.Coding(), *cut) : std::u16string();
  }
  return read;
}

} // namespace launcher::start
