// The caption built into the program.
#pragma once

#include <string>

namespace launcher::start {

// The string resource that holds the caption built into the program: written by the build from its
// SPLASH_CAPTION option (launcher/resources/splashlauncher.rc.in), replaced by splashbrand --caption.
inline constexpr unsigned kCaptionStringId = 1;

// The program's built-in caption; kDefaultCaption when the program carries none or an empty one.
std::u16string BuiltInCaption();

} // namespace launcher::start
