// startup_timeline LAUNCHER [LINGER_MS]
// Runs the launcher once and prints, as they happen, the moments of its start-up in milliseconds
// from its creation: splash shown, target started, target window shown, splash gone, launcher ended.
// Window lines carry the window's place on the X screen ("at X,Y size WxH") for taking screenshots.
// The target is closed LINGER_MS (default 1500) after the launcher has ended.
#include "Probe.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {

using namespace startup;
using namespace std::chrono_literals;

// Every wait ends within seconds, naming what did not happen: the target shows its window a few
// seconds after its start, and everything else takes a fraction of a second.
constexpr auto kTimeout = 10s;

void Print(const Child& launcher, Clock::time_point at, const char* event) {
  std::printf("%8.0f ms  %s\n", Milliseconds(at - launcher.Started()), event);
  std::fflush(stdout);
}

// Wine's virtual screen starts at the X screen's origin.
void PrintWindow(const Child& launcher, Clock::time_point at, const char* event, HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  std::printf("%8.0f ms  %s at %ld,%ld size %ldx%ld\n", Milliseconds(at - launcher.Started()), event,
              rect.left - ::GetSystemMetrics(SM_XVIRTUALSCREEN),
              rect.top - ::GetSystemMetrics(SM_YVIRTUALSCREEN), rect.right - rect.left,
              rect.bottom - rect.top);
  std::fflush(stdout);
}

// Unwinds, so that the programs started so far are ended on the way out.
[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(what);
}

int Run(int argc, char** argv) {
  if (argc < 2) {
    Fail("usage: startup_timeline LAUNCHER [LINGER_MS]");
  }
  const std::filesystem::path program = argv[1];
  const auto linger = std::chrono::milliseconds(argc > 2 ? std::atoi(argv[2]) : 1500);

  const Child launcher = Child::Start(program, program.parent_path());
  const auto splash = WaitFor(kTimeout, [&] { return VisibleWindowOf(launcher.Id(), L"SplashForm"); });
  if (!splash) {
    Fail("the launcher showed no splash within 10 s");
  }
  PrintWindow(launcher, splash->at, "splash shown", splash->value);

  const auto targetId = WaitFor(kTimeout, [&] { return ChildProcessOf(launcher); });
  if (!targetId) {
    Fail("the launcher started no target within 10 s");
  }
  Print(launcher, targetId->at, "target started");
  const std::optional<Child> target = Child::Open(targetId->value);

  const auto targetWindow = WaitFor(kTimeout, [&] { return VisibleWindowOf(targetId->value); });
  if (!targetWindow) {
    Fail("the target runs but showed no window within 10 s; a Wine session that outlived the display "
         "it was started on holds windows back");
  }
  PrintWindow(launcher, targetWindow->at, "target window shown", targetWindow->value);

  const auto splashGone = WaitFor(
      kTimeout, [&] { return ::IsWindowVisible(splash->value) ? std::nullopt : std::optional(true); });
  if (!splashGone) {
    Fail("the splash stayed for 10 s after the target's window showed");
  }
  Print(launcher, splashGone->at, "splash gone");

  const auto ended =
      WaitFor(kTimeout, [&] { return launcher.HasEnded() ? std::optional(true) : std::nullopt; });
  if (!ended) {
    Fail("the launcher did not end within 10 s of its splash going");
  }
  std::printf("%8.0f ms  launcher ended, exit code %lu, target %s\n",
              Milliseconds(ended->at - launcher.Started()), launcher.ExitCode(),
              target && !target->HasEnded() ? "still running" : "gone");
  std::fflush(stdout);

  std::this_thread::sleep_for(linger);
  if (target) {
    target->Close();
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup_timeline: %s\n", error.what());
    return 1;
  }
}
