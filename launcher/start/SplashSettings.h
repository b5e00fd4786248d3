// The launcher's settings, as read from its settings file.
#pragma once

#include "settings/AccessIniFile.h"

#include <string>

namespace launcher::start {

// What the launcher takes from its settings file, read in one go. Texts come in UTF-16, so a settings
// file in UTF-8 or UTF-16 can name them in any script.
struct TSplashSettings {
  // [Delphi] FullPath: the program to start.
  std::u16string TargetPath;
  // [Splash] Translucent=1: the picture shown with its own transparency over what lies beneath;
  // any other value, or none, lays it over the button-face colour.
  bool Translucent = false;
  // [Splash] Caption: the splash window's caption, which its taskbar button shows; the default caption
  // when the entry is absent or empty.
  std::u16string Caption;
  // Where FullPath is not read though it stands in [Delphi]: the line that ended the section before it
  // by a bracket pair in an entry ("Label=[2]"), possibly its own line.
  std::u16string TargetCutShortBy;
};

// The caption of a launcher that has none built in or set.
inline constexpr char16_t kDefaultCaption[] = u"splash::SplashForm";

TSplashSettings ReadSplashSettings(settings::TAccessIniFile& settings, const std::u16string& defaultCaption);

} // namespace launcher::start
