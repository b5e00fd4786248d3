// The shipped program's start-up marks: none is kept.
#include "launcher/trace/StartupTrace.h"

namespace launcher::trace {

void StartupMark(TStartupStep) noexcept {}

} // namespace launcher::trace
