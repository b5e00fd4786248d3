/*
 * Reads each entry with an empty default, so missing and blank are treated alike; the braces fill
 * the struct in its declared order.
 */
#include "launcher/SplashSettings.h"

TSplashSettings ReadSplashSettings(platform::TCustomIniFile& settings, const std::u16string& defaultCaption) {
  const std::u16string caption = settings.ReadString(u"Splash", u"Caption", u"");
  return {settings.ReadString(u"Delphi", u"FullPath", u""),
          settings.ReadString(u"Splash", u"Translucent", u"") == u"1",
          caption.empty() ? defaultCaption : caption};
}
