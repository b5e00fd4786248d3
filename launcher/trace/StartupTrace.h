#pragma once

// Marks of the launcher's way to its first paint, for the start-up benchmark. Only a build with
// SPLASH_STARTUP_TRACE keeps them: it notes when each step is first reached and writes the list to
// its standard output when the program ends. Any thread may mark. In every other build a mark compiles
// to nothing.
namespace platform {

enum TStartupStep {
  ssEntry,
  // The picture's worker: it has started, read the chosen file, decoded it; the form has taken it.
  ssPictureWorkerStarted,
  ssWindowCreated,
  ssPictureRead,
  ssPictureDecoded,
  ssPictureTaken,
  ssSettingsRead,
  ssWindowShown,
  ssFirstPaint,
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
