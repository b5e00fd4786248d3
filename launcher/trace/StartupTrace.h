// Marks of the launcher's way to its first paint, for the start-up benchmark.
#pragma once

// Only the traced program (splashlauncher_traced, linked with StartupTrace.cpp) keeps them: it notes
// when each step is first reached and writes the list to its standard output when it ends. The shipped
// program links StartupTraceOff.cpp, where a mark does nothing. Any thread may mark.
namespace launcher::trace {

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

void StartupMark(TStartupStep step) noexcept;

} // namespace launcher::trace
