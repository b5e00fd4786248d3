// The launcher's settings read from its settings file.
#include "launcher/start/SplashSettings.h"

#include "settings/IniEntries.h"

namespace launcher::start {

TSplashSettings ReadSplashSettings(settings::TAccessIniFile& settings, const std::u16string& defaultCaption) {
  const std::u16string caption = settings.ReadString(u"Splash", u"Caption", u"");
  TSplashSettings read{settings.ReadString(u"Delphi", u"FullPath", u""),
                       settings.ReadString(u"Splash", u"Translucent", u"") == u"1",
                       caption.empty() ? defaultCaption : caption,
                       {}};
  if (read.TargetPath.empty()) {
    const std::optional<std::string> cut =
        LineCuttingSectionShort(settings.Lines(), settings.Coding(), "Delphi", "FullPath");
    read.TargetCutShortBy = cut ? LineToWide(settings.Coding(), *cut) : std::u16string();
  }
  return read;
}

} // namespace launcher::start
