#pragma once

// Marks of the launcher's way to its first paint, for the start-up benchmark. Only a build with
// SPLASH_STARTUP_TRACE keeps them: it notes when each step is first reached and writes the list to
// its standard output when the program ends. In every other build a mark compiles to nothing.
namespace platform {

enum TStartupStep {
  ssEntry,
  ssWindowCreated,
  ssPictureRead,
  ssPictureDecoded,
  ssSettingsRead,
  ssWindowShown,
  ssFirstPaint,
  ssOnScreen,
  ssTargetCreated,
  ssFirstTick,
  ssStepCount
};

#ifdef SPLASH_STARTUP_TRACE
void StartupMark(TStartupStep step) noexcept;
#else
inline void StartupMark(TStartupStep) noexcept {}
#endif

} // namespace platform
