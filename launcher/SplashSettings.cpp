#include "launcher/SplashSettings.h"

TSplashSettings ReadSplashSettings(platform::TCustomIniFile& settings) {
  return {settings.ReadString("Delphi", "FullPath", ""),
          settings.ReadString("Splash", "Translucent", "") == "1"};
}
