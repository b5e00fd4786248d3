// The end-to-end tests' fixture: a fresh launcher case, its start, and the checks of how it ends.
#pragma once

#include "support/DesktopWindows.h"
#include "support/LauncherCase.h"
#include "support/Poll.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// Wine starts a process in a second or so, but slower when the machine is busy.
inline constexpr std::chrono::milliseconds kStartTimeout = 20s;
// The watch ticks every 500 ms; a generous bound on "within about one tick".
inline constexpr std::chrono::milliseconds kTickBound = 3s;
// Once its window has gone, a windowed process takes Wine a moment or two to end.
inline constexpr std::chrono::milliseconds kExitBound = 10s;
// Long enough for a few ticks to have looked at the target's windows.
inline constexpr std::chrono::milliseconds kFewTicks = 2s;

// The side of a picture that takes the launcher about a second to decode (testfiles::SlowToDecodePng).
inline constexpr std::uint32_t kSlowPictureSide = 5792;

inline constexpr auto kSplashCaption = L"SplashForm";
// The target shows only its application window, which never ends the splash.
inline constexpr auto kNeverQualifies = "0 TApplication - shown\n";
// The target's main window shows well after the splash.
inline constexpr auto kMainFormLater = "0 TApplication - shown\n1500 TMainForm - shown\n";

class LauncherTest : public ::testing::Test {
protected:
  // The launcher's folder takes the given name.
  explicit LauncherTest(const std::filesystem::path& appFolderName = "app")
      : case_(BuiltLauncher(), appFolderName) {}

  // Notes what the launcher's folder holds before it runs.
  Process StartLauncher(const StartOptions& options = {});
  // The same with another current directory.
  Process StartLauncherIn(const std::filesystem::path& currentDir, const StartOptions& options = {});
  // The launcher ends by itself in time, with exit code 0, and has written nothing in its folder.
  void ExpectEndsWithin(const Process& launcher, std::chrono::milliseconds timeout);
  // Waits for the launcher's end, as long as a start may take; true when no window of it was ever seen
  // visible meanwhile. It fails the case when the launcher is still running.
  bool EndsShowingNoWindow(const Process& launcher);
  // The splash goes within about a tick, then the launcher ends as above.
  void ExpectSplashGoesAndLauncherEnds(const Process& launcher, HWND splash);
  // The system's close command on the splash ends the launcher the same way.
  void ExpectClosingEnds(const Process& launcher, HWND splash);
  // An error box of the start-up: no splash stands beside it, and once it is closed the launcher ends
  // as above, having started no target.
  void ExpectErrorBoxEnds(const Process& launcher, const ErrorBox& box);
  // A picture's error box: the program starts while it waits for its answer, with no splash to see,
  // and is watched as usual; the box stays until it is answered, and the launcher ends then.
  void ExpectPictureBoxWhileTheProgramStarts(const Process& launcher, const ErrorBox& box);

  LauncherCase case_;

private:
  std::vector<std::string> appFolderBefore_;
};

bool RunningUnderWine();

// Names parameterised cases after their table row.
struct RowName {
  template <typename Row> std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

} // namespace e2e
