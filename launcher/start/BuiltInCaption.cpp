// The caption built into the program, read from its string resource.
#include "launcher/start/BuiltInCaption.h"

#include "launcher/start/SplashSettings.h"
#include "platform/win32/ProgramString.h"

namespace launcher::start {

std::u16string BuiltInCaption() {
  return platform::ProgramString(kCaptionStringId).value_or(kDefaultCaption);
}

} // namespace launcher::start
