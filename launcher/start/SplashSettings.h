// The launcher's settings, as read from its settings file.
#pragma once

#include "platform/Errors.h"
#include "settings/AccessIniFile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace launcher::start {

// What the launcher takes from its settings file, read in one go. Texts come in UTF-16, so a settings
// file in UTF-8 or UTF-16 can name them in any script.
inline constexpr std::uint32_t kDefaultTimeoutSeconds = 300;

// A rectangle in pixels of the splash picture.
struct TArea {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;

  bool Empty() const { return Width <= 0 || Height <= 0; }
  bool operator==(const TArea&) const = default;
};

struct TColour {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;

  bool operator==(const TColour&) const = default;
};

struct TSplashSettings {
  // [Delphi] FullPath: the program to start.
  std::u16string TargetPath;
  // [Splash] Translucent=1: the picture shown with its own transparency over what lies beneath;
  // any other value, or none, lays it over the button-face colour.
  bool Translucent = false;
  // [Splash] Caption: the splash window's caption, which its taskbar button shows; the default caption
  // when the entry is absent or empty.
  std::u16string Caption;
  // [Splash] MinimumShowTime: how long the splash stays at least, from its first paint, whatever the
  // watch says; a close by the user ends it at once.
  std::uint32_t MinimumShowTimeMs = 0;
  // [Splash] FadeIn and FadeOut: how long the splash's opacity takes to rise from nothing after its
  // first paint, and to fall to nothing when it goes.
  std::uint32_t FadeInMs = 0;
  std::uint32_t FadeOutMs = 0;
  // [Splash] Timeout: the age limit, counted from the launcher's start.
  std::uint32_t TimeoutSeconds = kDefaultTimeoutSeconds;
  // [Splash] TopMost=0: an ordinary window, below any window brought forward.
  bool TopMost = true;
  // [Splash] StatusArea and ProgressArea: where the program's status line and progress bar are drawn,
  // in pixels of splash.png; nothing for the default places.
  std::optional<TArea> StatusArea;
  std::optional<TArea> ProgressArea;
  // [Splash] StatusColor and ProgressColor.
  TColour StatusColour;
  TColour ProgressColour;
  // [Splash] CloseOn=ready: the program's windows no longer end the splash; the program's ready does
  // (besides the end of all its processes, the age limit and the user's close).
  bool CloseOnReady = false;
  // Where FullPath is not read though it stands in [Delphi]: the line that ended the section before it
  // by a bracket pair in an entry ("Label=[2]"), possibly its own line.
  std::u16string TargetCutShortBy;
};

// A [Splash] value that is neither absent, empty nor one the launcher can take.
class ESettingValueError : public platform::EPlatformError {
public:
  using EPlatformError::EPlatformError;
};

// The caption of a launcher that has none built in or set.
inline constexpr char16_t kDefaultCaption[] = u"splash::SplashForm";

// Throws ESettingValueError, naming the file at the path, for a [Splash] value that is out of its range
// or no whole number.
TSplashSettings ReadSplashSettings(settings::TAccessIniFile& settings, const std::u16string& defaultCaption,
                                   const std::u16string& path);

} // namespace launcher::start
