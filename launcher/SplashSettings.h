#pragma once

#include "platform/CustomIniFile.h"

#include <string>

// What the launcher takes from its settings file, read in one go.
struct TSplashSettings {
  // [Delphi] FullPath: the program to start.
  std::string TargetPath;
  // [Splash] Translucent=1: the picture shown with its own transparency over what lies beneath;
  // any other value, or none, lays it over the button-face colour.
  bool Translucent = false;
};

TSplashSettings ReadSplashSettings(platform::TCustomIniFile& settings);
