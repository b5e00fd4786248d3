// The watch's ticks on a simulated desktop: the splash closes at its age limit or for the target's
// visible window that is no application nor console window, and a nested tick only tests the age.
#include "launcher/watch/SplashWatch.h"

#include "windows/SimulatedDesktop.h"
#include "windows/WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

using namespace launcher::watch;

namespace {

constexpr std::int32_t kTarget = 4242;
constexpr std::uint32_t kOther = 77;

// Milliseconds on the monotonic clock, from a start an hour and a bit after it began.
constexpr std::uint64_t kStart = 3'723'456;
// The age limit by default, in seconds.
constexpr std::uint32_t kLimitSeconds = 300;

// At(5, 0, 0) is kStart + 300,000, the first moment of the fifth minute.
constexpr std::uint64_t At(std::uint64_t minute, std::uint64_t second, std::uint64_t millisecond) {
  return kStart + (minute * 60 + second) * 1000 + millisecond;
}

// A target process that never ends, compared as the form's signed process id.
class TOneProcess final : public TWatchedProcesses {
public:
  explicit TOneProcess(std::int32_t id) : FId(id) {}
  // std::cmp_equal compares the values, so a negative FId equals no process id. A plain == would
  // convert -1 to 0xFFFFFFFF and match that id.
  bool Includes(std::uint32_t processId) const override { return std::cmp_equal(processId, FId); }
  bool Follow() override { return true; }

private:
  std::int32_t FId;
};

// Counts what the watch tells; a test may act from inside a tell, as the form's close does.
class TCountingListener final : public TSplashWatchListener {
public:
  void SplashDone() override {
    ++Closes;
    if (During) {
      During();
    }
  }
  int Closes = 0;
  std::function<void()> During;
};

// The watch of the target's one process on a simulated desktop, as the form's ticks drive it.
class WatchTickTest : public testing::Test {
protected:
  // One tick of a fresh watch: how many times it told.
  int Tick(std::uint64_t now, std::int32_t targetProcessId = kTarget,
           std::uint32_t limitSeconds = kLimitSeconds) {
    TCountingListener counted;
    TSplashWatch fresh(std::make_unique<TOneProcess>(targetProcessId), counted);
    fresh.Tick(now, kStart, limitSeconds);
    return counted.Closes;
  }

  windows::TSimulatedDesktop desktop;
  windows::TWindowSystemScope scope{desktop};
  TCountingListener listener;
  TSplashWatch watch{std::make_unique<TOneProcess>(kTarget), listener};
};

TEST(AgeLimitReached, IsReachedAtTheLimitInSecondsAndNotBefore) {
  const struct {
    std::uint64_t now;
    std::uint32_t limit;
    bool reached;
  } cases[] = {
      // The default keeps the old rule: more than four whole minutes.
      {At(0, 0, 0), 300, false}, {At(4, 59, 999), 300, false},   {At(5, 0, 0), 300, true},
      {At(5, 0, 1), 300, true},  {At(60, 0, 0), 300, true},      {kStart - 1, 300, false},
      {At(0, 5, 999), 6, false}, {At(0, 6, 0), 6, true},         {At(0, 4, 999), 5, false},
      {At(0, 5, 0), 5, true},    {At(59, 59, 999), 3600, false}, {At(60, 0, 0), 3600, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.now - kStart << " ms, limit " << c.limit << " s");
    EXPECT_EQ(AgeLimitReached(c.now, kStart, c.limit), c.reached);
  }
}

// The whole name must match, without trimming, and bytes beyond ASCII equal no letter. One literal
// is split after \xCC because the c and a that follow are hexadecimal digits and would be read as
// part of the escape.
TEST(IsApplicationWindowClass, FoldsTheAsciiLettersOnly) {
  const struct {
    std::string className;
    bool application;
  } cases[] = {
      {"TApplication", true},
      {"tapplication", true},
      {"TAPPLICATION", true},
      {"tApPlIcAtIoN", true},
      {"TApplicationX", false},
      {"TApplicatio", false},
      {"XTApplication", false},
      {"", false},
      {"TApplication ", false},
      {"TApplication\xA0", false},
      {"TAppl\xCC"
       "cation",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.className);
    EXPECT_EQ(IsApplicationWindowClass(c.className), c.application);
  }
}

TEST(IsConsoleWindowClass, KnowsTheConsolesOfTheSystemAndOfWineInAnyCaseOfTheirLetters) {
  const struct {
    std::string className;
    bool console;
  } cases[] = {
      {"ConsoleWindowClass", true},
      {"consolewindowclass", true},
      {"CONSOLEWINDOWCLASS", true},
      {"PseudoConsoleWindow", true},
      {"pseudoconsolewindow", true},
      {"WineConsoleClass", true},
      {"WINECONSOLECLASS", true},
      {"ConsoleWindowClas", false},
      {"ConsoleWindowClass2", false},
      {" ConsoleWindowClass", false},
      {"PseudoConsole", false},
      {"WineConsole", false},
      {"Console", false},
      {"CASCADIA_HOSTING_WINDOW_CLASS", false},
      {"TApplication", false},
      {"", false},
      {"ConsoleW\xC9ndowClass", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.className);
    EXPECT_EQ(IsConsoleWindowClass(c.className), c.console);
  }
}

TEST(RememberWindow, KeepsEachWindowOnceAndDropsTheOldestBeyondTheMost) {
  const struct {
    const char* name;
    std::vector<windows::TWindowHandle> before;
    windows::TWindowHandle told;
    std::size_t most;
    std::vector<windows::TWindowHandle> after;
  } cases[] = {
      {"first", {}, 5, 3, {5}},
      {"room left", {1, 2}, 5, 3, {1, 2, 5}},
      {"already kept", {1, 5, 2}, 5, 3, {1, 5, 2}},
      {"full: the oldest goes", {1, 2, 3}, 5, 3, {2, 3, 5}},
      {"full and already kept", {1, 2, 3}, 1, 3, {1, 2, 3}},
      {"more than the most already", {1, 2, 3, 4}, 5, 3, {3, 4, 5}},
      {"one at most", {1}, 5, 1, {5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<windows::TWindowHandle> windows = c.before;
    RememberWindow(windows, c.told, c.most);
    EXPECT_EQ(windows, c.after);
  }
}

// A burst of more windows than are kept, the last of them the one that counts: it is looked at.
TEST_F(WatchTickTest, TheLastWindowOfALongBurstIsLookedAt) {
  std::vector<windows::TWindowHandle> windows;
  for (int i = 0; i < 100; ++i) {
    windows.push_back(desktop.AddWindow(0, "THidden", false, kTarget));
  }
  windows.push_back(desktop.AddWindow(0, "TMainForm", true, kTarget));
  EXPECT_TRUE(watch.WindowsTold(windows, kStart)) << "the hidden ones are looked at again";
  EXPECT_EQ(listener.Closes, 1);
}

// The tick keeps no memory of having closed: half a second later it asks again.
TEST_F(WatchTickTest, ClosesAtTheFirstTickOfTheFifthMinuteAndNotBefore) {
  EXPECT_EQ(Tick(At(4, 59, 900)), 0);
  EXPECT_EQ(Tick(At(5, 0, 0)), 1);
  EXPECT_EQ(Tick(At(5, 0, 500)), 1);
}

TEST_F(WatchTickTest, ClosesAtTheFirstTickPastALimitOfItsOwn) {
  EXPECT_EQ(Tick(At(0, 5, 500), kTarget, 6), 0);
  EXPECT_EQ(Tick(At(0, 6, 0), kTarget, 6), 1);
}

struct ScanCase {
  const char* name;
  std::function<void(windows::TSimulatedDesktop&)> build;
  int closes;
};

TEST_F(WatchTickTest, ClosesOnceForEveryVisibleTargetWindowThatIsNoApplicationNorConsoleWindow) {
  const ScanCase cases[] = {
      {"no windows", [](windows::TSimulatedDesktop&) {}, 0},
      {"visible top-level window",
       [](windows::TSimulatedDesktop& d) { d.AddWindow(0, "TMainForm", true, kTarget); }, 1},
      {"hidden top-level window",
       [](windows::TSimulatedDesktop& d) { d.AddWindow(0, "TMainForm", false, kTarget); }, 0},
      {"another process's window",
       [](windows::TSimulatedDesktop& d) { d.AddWindow(0, "TMainForm", true, kOther); }, 0},
      {"application window in any case",
       [](windows::TSimulatedDesktop& d) {
         d.AddWindow(0, "TApplication", true, kTarget);
         d.AddWindow(0, "tapplication", true, kTarget);
         d.AddWindow(0, "TAPPLICATION", true, kTarget);
       },
       0},
      {"one character more",
       [](windows::TSimulatedDesktop& d) { d.AddWindow(0, "TApplications", true, kTarget); }, 1},
      // A batch file's or a console program's console, of the system and of Wine.
      {"console windows",
       [](windows::TSimulatedDesktop& d) {
         d.AddWindow(0, "ConsoleWindowClass", true, kTarget);
         d.AddWindow(0, "PseudoConsoleWindow", true, kTarget);
         d.AddWindow(0, "WineConsoleClass", true, kTarget);
       },
       0},
      {"a console and the program's window",
       [](windows::TSimulatedDesktop& d) {
         d.AddWindow(0, "WineConsoleClass", true, kTarget);
         d.AddWindow(0, "TMainForm", true, kTarget);
       },
       1},
      {"one character fewer",
       [](windows::TSimulatedDesktop& d) { d.AddWindow(0, "TApplicatio", true, kTarget); }, 1},
      {"empty class name", [](windows::TSimulatedDesktop& d) { d.AddWindow(0, "", true, kTarget); }, 1},
      {"visible descendant under a visible application window",
       [](windows::TSimulatedDesktop& d) {
         const auto application = d.AddWindow(0, "TApplication", true, kTarget);
         const auto panel = d.AddWindow(application, "TPanel", true, kTarget);
         d.AddWindow(panel, "TButton", true, kTarget);
       },
       2},
      {"visible style under a hidden parent",
       [](windows::TSimulatedDesktop& d) {
         const auto form = d.AddWindow(0, "TMainForm", false, kTarget);
         d.AddWindow(form, "TPanel", true, kTarget);
       },
       0},
      {"target's child inside another process's window",
       [](windows::TSimulatedDesktop& d) {
         const auto host = d.AddWindow(0, "THost", true, kOther);
         d.AddWindow(host, "TEmbedded", true, kTarget);
       },
       1},
      {"several target windows among others",
       [](windows::TSimulatedDesktop& d) {
         d.AddWindow(0, "TMainForm", true, kTarget);
         d.AddWindow(0, "Shell_TrayWnd", true, kOther);
         d.AddWindow(0, "TSplash", true, kTarget);
         d.AddWindow(0, "TApplication", true, kTarget);
         d.AddWindow(0, "TToolWindow", true, kTarget);
       },
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    windows::TSimulatedDesktop caseDesktop;
    c.build(caseDesktop);
    const windows::TWindowSystemScope caseScope(caseDesktop);
    EXPECT_EQ(Tick(At(0, 30, 0)), c.closes);
  }
}

TEST_F(WatchTickTest, AgeLimitAndATargetWindowInOneTickCloseTwice) {
  desktop.AddWindow(0, "TMainForm", true, kTarget);
  EXPECT_EQ(Tick(At(5, 0, 0)), 2);
}

TEST_F(WatchTickTest, NegativeTargetIdMatchesNoWindowNotEvenTheSameBits) {
  // These ids have the same 32 bits as -1 and INT32_MIN, the targets used below. The last tick
  // shows that the age limit still works with such a target.
  desktop.AddWindow(0, "TMainForm", true, 0xFFFFFFFFu);
  desktop.AddWindow(0, "TMainForm", true, 0x80000000u);
  EXPECT_EQ(Tick(At(1, 0, 0), -1), 0);
  EXPECT_EQ(Tick(At(1, 0, 0), INT32_MIN), 0);
  EXPECT_EQ(Tick(At(5, 0, 0), -1), 1);
}

// A tick that begins while another tick scans (a nested dispatch from inside a tell) does its age
// test and nothing more.
TEST_F(WatchTickTest, ATickWhileBusyDoesTheAgeTestOnly) {
  desktop.AddWindow(0, "TMainForm", true, kTarget);
  for (const auto& [nestedAt, told] : {std::pair{At(1, 0, 0), 0}, std::pair{At(6, 0, 0), 1}}) {
    int nestedCloses = -1;
    bool nesting = false;
    listener.During = [&, nestedAt = nestedAt] {
      if (std::exchange(nesting, true)) {
        return;
      }
      const int before = listener.Closes;
      watch.Tick(nestedAt, kStart, kLimitSeconds);
      nestedCloses = listener.Closes - before;
    };
    watch.Tick(At(1, 0, 0), kStart, kLimitSeconds);
    EXPECT_EQ(nestedCloses, told) << "a nested tick at " << nestedAt - kStart << " ms";
  }
}

// A tick dispatched from inside another tick's scan (a nested message loop) must not take a second
// snapshot while the first one is in use: it closes for its age alone.
TEST_F(WatchTickTest, ATickNestedInTheScanDoesTheAgeTestOnly) {
  desktop.AddWindow(0, "TMainForm", true, kTarget);
  desktop.AddWindow(0, "TDialog", true, kTarget);
  int scanCloses = 0;
  int nestedCloses = 0;
  bool nested = false;
  listener.During = [&] {
    if (nested) {
      ++nestedCloses;
      return;
    }
    ++scanCloses;
    nested = true;
    watch.Tick(At(6, 0, 0), kStart, kLimitSeconds);
    nested = false;
  };
  watch.Tick(At(1, 0, 0), kStart, kLimitSeconds);
  listener.During = nullptr;
  EXPECT_EQ(scanCloses, 2);
  EXPECT_EQ(nestedCloses, 2);
  listener.Closes = 0;
  watch.Tick(At(1, 0, 1), kStart, kLimitSeconds);
  EXPECT_EQ(listener.Closes, 2) << "a later tick scans again";
}

TEST_F(WatchTickTest, EveryTickTakesAFreshSnapshotAndFreesIt) {
  const auto form = desktop.AddWindow(0, "TMainForm", false, kTarget);
  const std::size_t liveBefore = windows::TWinInfo::LiveCount();
  EXPECT_EQ(Tick(At(0, 30, 0)), 0);
  EXPECT_EQ(windows::TWinInfo::LiveCount(), liveBefore);
  desktop.SetVisibleStyle(form, true);
  EXPECT_EQ(Tick(At(0, 30, 500)), 1);
  desktop.Destroy(form);
  EXPECT_EQ(Tick(At(0, 31, 0)), 0);
  EXPECT_EQ(windows::TWinInfo::LiveCount(), liveBefore);
}

// Properties are read when the scan reaches a record: a window gone by then reads as process 0.
TEST_F(WatchTickTest, AWindowThatVanishesBeforeTheScanReachesItDoesNotCount) {
  desktop.AddWindow(0, "TMainForm", true, kTarget);
  const auto second = desktop.AddWindow(0, "TDialog", true, kTarget);
  listener.During = [&] { desktop.Destroy(second); };
  watch.Tick(At(0, 30, 0), kStart, kLimitSeconds);
  EXPECT_EQ(listener.Closes, 1);
}

TEST_F(WatchTickTest, AFailingCloseLeavesTheTickNotBusyAndItsSnapshotFreed) {
  desktop.AddWindow(0, "TMainForm", true, kTarget);
  const std::size_t liveBefore = windows::TWinInfo::LiveCount();
  listener.During = [] { throw std::runtime_error("close failed"); };
  EXPECT_THROW(watch.Tick(At(0, 30, 0), kStart, kLimitSeconds), std::runtime_error);
  EXPECT_EQ(windows::TWinInfo::LiveCount(), liveBefore);
  listener.During = nullptr;
  listener.Closes = 0;
  watch.Tick(At(0, 31, 0), kStart, kLimitSeconds);
  EXPECT_EQ(listener.Closes, 1) << "the next tick scanned: the flag was reset";
}

// A set that learns of its processes only when it is brought up to date, as a job does of the
// processes started since the last look.
class TLearningProcesses final : public TWatchedProcesses {
public:
  bool Includes(std::uint32_t processId) const override { return FKnown && processId == kTarget; }
  bool Follow() override {
    FKnown = *running;
    return *running;
  }
  std::shared_ptr<bool> running = std::make_shared<bool>(true);

private:
  bool FKnown = false;
};

TEST_F(WatchTickTest, ALookBringsTheSetUpToDateBeforeItScansAndClosesWhenNothingRuns) {
  desktop.AddWindow(0, "TMainForm", true, kTarget);
  auto learning = std::make_unique<TLearningProcesses>();
  const std::shared_ptr<bool> running = learning->running;
  TSplashWatch learner(std::move(learning), listener);
  learner.Check();
  EXPECT_EQ(listener.Closes, 1) << "the window of a process the set learnt of in this look did not count";

  *running = false;
  listener.Closes = 0;
  learner.Check();
  EXPECT_EQ(listener.Closes, 1) << "nothing runs any more";
}

// A set that learns of its processes when asked of one met outside a scan, as a job does; bringing it
// up to date is the process table's cost, which the first look leaves to the first tick.
class TRecognisingProcesses final : public TWatchedProcesses {
public:
  bool Includes(std::uint32_t processId) const override { return FKnown && processId == kTarget; }
  bool Follow() override {
    ++*follows;
    return true;
  }
  bool Recognises(std::uint32_t processId) override {
    ++*asked;
    FKnown = true;
    return Includes(processId);
  }
  std::shared_ptr<int> follows = std::make_shared<int>(0);
  std::shared_ptr<int> asked = std::make_shared<int>(0);

private:
  bool FKnown = false;
};

TEST_F(WatchTickTest, TheFirstLookFindsAWindowAlreadyShownAskingOncePerProcessWithoutFollowing) {
  desktop.AddWindow(0, "TApplication", true, kTarget);
  desktop.AddWindow(0, "TMainForm", true, kTarget);
  desktop.AddWindow(0, "TMainForm", true, kOther);
  desktop.AddWindow(0, "TDialog", true, kOther);
  desktop.AddWindow(0, "TMainForm", false, kTarget);
  auto recognising = std::make_unique<TRecognisingProcesses>();
  const std::shared_ptr<int> follows = recognising->follows;
  const std::shared_ptr<int> asked = recognising->asked;
  TSplashWatch first(std::move(recognising), listener);
  first.LookAtWindowsShown();
  EXPECT_EQ(listener.Closes, 1) << "the visible main form, only";
  EXPECT_EQ(*follows, 0);
  EXPECT_EQ(*asked, 4) << "the other program once, the target at each of its windows";

  int nestedCloses = -1;
  bool nesting = false;
  listener.During = [&] {
    if (std::exchange(nesting, true)) {
      return;
    }
    const int before = listener.Closes;
    first.LookAtWindowsShown();
    nestedCloses = listener.Closes - before;
  };
  first.LookAtWindowsShown();
  EXPECT_EQ(nestedCloses, 0) << "a look while another scans";
}

// The windows a watched process made or showed are looked at one by one, by the rules of the scan,
// until they count, are gone, or the burst ends; another program's windows are not kept.
TEST_F(WatchTickTest, SingleWindowsCountByTheRulesOfTheScanAndAreForgottenOnceTheyCountOrGo) {
  const auto made = desktop.AddWindow(0, "TMainForm", false, kTarget);
  const auto application = desktop.AddWindow(0, "TApplication", true, kTarget);
  const auto child = desktop.AddWindow(made, "TPanel", true, kTarget);
  const auto other = desktop.AddWindow(0, "TMainForm", true, kOther);
  const auto gone = desktop.AddWindow(0, "TDialog", false, kTarget);
  desktop.Destroy(gone);
  const std::vector<windows::TWindowHandle> told{made, application, child, other, gone};
  EXPECT_TRUE(watch.WindowsTold(told, kStart));
  EXPECT_EQ(listener.Closes, 0);

  desktop.SetVisibleStyle(made, true);
  EXPECT_TRUE(watch.LookAgain(kStart + TSplashWatch::kBurstIntervalMs));
  EXPECT_EQ(listener.Closes, 2) << "the form shown and the panel within it";
  EXPECT_FALSE(watch.LookAgain(kStart + TSplashWatch::kBurstMs)) << "the burst is over";
  EXPECT_EQ(listener.Closes, 2);
}

// Where the program says when it is ready, its windows are never looked at: only its end and the age
// limit tell.
TEST_F(WatchTickTest, WithoutWindowsEndingTheSplashOnlyTheEndAndTheAgeLimitTell) {
  const auto shown = desktop.AddWindow(0, "TMainForm", true, kTarget);
  auto learning = std::make_unique<TLearningProcesses>();
  const std::shared_ptr<bool> running = learning->running;
  TSplashWatch ready(std::move(learning), listener, false);
  ready.Tick(At(0, 1, 0), kStart, kLimitSeconds);
  ready.LookAtWindowsShown();
  EXPECT_FALSE(ready.WindowsTold({&shown, 1}, kStart));
  EXPECT_EQ(listener.Closes, 0) << "a window of the program ended the splash";
  ready.Tick(At(5, 0, 0), kStart, kLimitSeconds);
  EXPECT_EQ(listener.Closes, 1) << "the age limit";
  *running = false;
  ready.Check();
  EXPECT_EQ(listener.Closes, 2) << "nothing runs any more";
}

} // namespace
