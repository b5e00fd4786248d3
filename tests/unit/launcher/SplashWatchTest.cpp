#include "launcher/watch/SplashWatch.h"

#include "windows/SimulatedDesktop.h"
#include "windows/WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

using namespace launcher::watch;

namespace {

constexpr std::int32_t kTarget = 4242;
constexpr std::uint32_t kOther = 77;

// Milliseconds on the monotonic clock, from a start an hour and a bit after it began.
constexpr std::uint64_t kStart = 3'723'456;

constexpr std::uint64_t At(std::uint64_t minute, std::uint64_t second, std::uint64_t millisecond) {
  return kStart + (minute * 60 + second) * 1000 + millisecond;
}

// A target process that never ends, compared as the form's signed process id.
class TOneProcess final : public TWatchedProcesses {
public:
  explicit TOneProcess(std::int32_t id) : FId(id) {}
  bool Includes(std::uint32_t processId) const override { return std::cmp_equal(processId, FId); }
  bool Follow() override { return true; }

private:
  std::int32_t FId;
};

// The form's state and its close operation, as the tick sees them.
class WatchTickTest : public testing::Test {
protected:
  int Tick(std::uint64_t now, std::int32_t targetProcessId = kTarget) {
    closes = 0;
    TOneProcess watched(targetProcessId);
    WatchTick(now, kStart, watched, busy, [this] { ++closes; });
    return closes;
  }

  TOneProcess target{kTarget};

  TSimulatedDesktop desktop;
  TWindowSystemScope scope{desktop};
  bool busy = false;
  int closes = 0;
};

TEST(AgeInMinutes, CountsWholeMinutesSinceTheStart) {
  const struct {
    std::uint64_t now;
    std::int64_t minutes;
  } cases[] = {
      {At(0, 0, 0), 0}, {At(4, 59, 900), 4}, {At(4, 59, 999), 4}, {At(5, 0, 0), 5},
      {At(5, 0, 1), 5}, {At(60, 0, 0), 60},  {kStart - 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.now - kStart);
    EXPECT_EQ(AgeInMinutes(c.now, kStart), c.minutes);
  }
}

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
    std::vector<TWindowHandle> before;
    TWindowHandle told;
    std::size_t most;
    std::vector<TWindowHandle> after;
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
    std::vector<TWindowHandle> windows = c.before;
    RememberWindow(windows, c.told, c.most);
    EXPECT_EQ(windows, c.after);
  }
}

// A burst of more windows than are kept, the last of them the one that counts: it is looked at.
TEST_F(WatchTickTest, TheLastWindowOfALongBurstIsLookedAt) {
  std::vector<TWindowHandle> windows;
  for (int i = 0; i < 100; ++i) {
    RememberWindow(windows, desktop.AddWindow(0, "THidden", false, kTarget), 64);
  }
  RememberWindow(windows, desktop.AddWindow(0, "TMainForm", true, kTarget), 64);
  closes = 0;
  WatchWindows(windows, target, [this] { ++closes; });
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(windows.size(), 63u);
}

TEST_F(WatchTickTest, ClosesAtTheFirstTickOfTheFifthMinuteAndNotBefore) {
  EXPECT_EQ(Tick(At(4, 59, 900)), 0);
  EXPECT_EQ(Tick(At(5, 0, 0)), 1);
  EXPECT_EQ(Tick(At(5, 0, 500)), 1);
}

struct ScanCase {
  const char* name;
  std::function<void(TSimulatedDesktop&)> build;
  int closes;
};

TEST_F(WatchTickTest, ClosesOnceForEveryVisibleTargetWindowThatIsNoApplicationNorConsoleWindow) {
  const ScanCase cases[] = {
      {"no windows", [](TSimulatedDesktop&) {}, 0},
      {"visible top-level window", [](TSimulatedDesktop& d) { d.AddWindow(0, "TMainForm", true, kTarget); },
       1},
      {"hidden top-level window", [](TSimulatedDesktop& d) { d.AddWindow(0, "TMainForm", false, kTarget); },
       0},
      {"another process's window", [](TSimulatedDesktop& d) { d.AddWindow(0, "TMainForm", true, kOther); },
       0},
      {"application window in any case",
       [](TSimulatedDesktop& d) {
         d.AddWindow(0, "TApplication", true, kTarget);
         d.AddWindow(0, "tapplication", true, kTarget);
         d.AddWindow(0, "TAPPLICATION", true, kTarget);
       },
       0},
      {"one character more", [](TSimulatedDesktop& d) { d.AddWindow(0, "TApplications", true, kTarget); }, 1},
      // A batch file's or a console program's console, of the system and of Wine.
      {"console windows",
       [](TSimulatedDesktop& d) {
         d.AddWindow(0, "ConsoleWindowClass", true, kTarget);
         d.AddWindow(0, "PseudoConsoleWindow", true, kTarget);
         d.AddWindow(0, "WineConsoleClass", true, kTarget);
       },
       0},
      {"a console and the program's window",
       [](TSimulatedDesktop& d) {
         d.AddWindow(0, "WineConsoleClass", true, kTarget);
         d.AddWindow(0, "TMainForm", true, kTarget);
       },
       1},
      {"one character fewer", [](TSimulatedDesktop& d) { d.AddWindow(0, "TApplicatio", true, kTarget); }, 1},
      {"empty class name", [](TSimulatedDesktop& d) { d.AddWindow(0, "", true, kTarget); }, 1},
      {"visible descendant under a visible application window",
       [](TSimulatedDesktop& d) {
         const auto application = d.AddWindow(0, "TApplication", true, kTarget);
         const auto panel = d.AddWindow(application, "TPanel", true, kTarget);
         d.AddWindow(panel, "TButton", true, kTarget);
       },
       2},
      {"visible style under a hidden parent",
       [](TSimulatedDesktop& d) {
         const auto form = d.AddWindow(0, "TMainForm", false, kTarget);
         d.AddWindow(form, "TPanel", true, kTarget);
       },
       0},
      {"target's child inside another process's window",
       [](TSimulatedDesktop& d) {
         const auto host = d.AddWindow(0, "THost", true, kOther);
         d.AddWindow(host, "TEmbedded", true, kTarget);
       },
       1},
      {"several target windows among others",
       [](TSimulatedDesktop& d) {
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
    TSimulatedDesktop caseDesktop;
    c.build(caseDesktop);
    const TWindowSystemScope caseScope(caseDesktop);
    EXPECT_EQ(Tick(At(0, 30, 0)), c.closes);
    EXPECT_FALSE(busy);
  }
}

TEST_F(WatchTickTest, AgeLimitAndATargetWindowInOneTickCloseTwice) {
  desktop.AddWindow(0, "TMainForm", true, kTarget);
  EXPECT_EQ(Tick(At(5, 0, 0)), 2);
}

TEST_F(WatchTickTest, NegativeTargetIdMatchesNoWindowNotEvenTheSameBits) {
  desktop.AddWindow(0, "TMainForm", true, 0xFFFFFFFFu);
  desktop.AddWindow(0, "TMainForm", true, 0x80000000u);
  EXPECT_EQ(Tick(At(1, 0, 0), -1), 0);
  EXPECT_EQ(Tick(At(1, 0, 0), INT32_MIN), 0);
  EXPECT_EQ(Tick(At(5, 0, 0), -1), 1);
}

TEST_F(WatchTickTest, ATickWhileBusyDoesTheAgeTestOnly) {
  desktop.AddWindow(0, "TMainForm", true, kTarget);
  busy = true;
  EXPECT_EQ(Tick(At(1, 0, 0)), 0);
  EXPECT_EQ(Tick(At(6, 0, 0)), 1);
  EXPECT_TRUE(busy);
}

// A tick dispatched from inside another tick's scan (a nested message loop) must not take a second
// snapshot while the first one is in use: it closes for its age alone.
TEST_F(WatchTickTest, ATickNestedInTheScanDoesTheAgeTestOnly) {
  desktop.AddWindow(0, "TMainForm", true, kTarget);
  desktop.AddWindow(0, "TDialog", true, kTarget);
  int scanCloses = 0;
  int nestedCloses = 0;
  bool busyDuringScan = false;
  WatchTick(At(1, 0, 0), kStart, target, busy, [&] {
    ++scanCloses;
    busyDuringScan = busy;
    WatchTick(At(6, 0, 0), kStart, target, busy, [&] { ++nestedCloses; });
  });
  EXPECT_EQ(scanCloses, 2);
  EXPECT_EQ(nestedCloses, 2);
  EXPECT_TRUE(busyDuringScan);
  EXPECT_FALSE(busy);
}

TEST_F(WatchTickTest, EveryTickTakesAFreshSnapshotAndFreesIt) {
  const auto form = desktop.AddWindow(0, "TMainForm", false, kTarget);
  const std::size_t liveBefore = TWinInfo::LiveCount();
  EXPECT_EQ(Tick(At(0, 30, 0)), 0);
  EXPECT_EQ(TWinInfo::LiveCount(), liveBefore);
  desktop.SetVisibleStyle(form, true);
  EXPECT_EQ(Tick(At(0, 30, 500)), 1);
  desktop.Destroy(form);
  EXPECT_EQ(Tick(At(0, 31, 0)), 0);
  EXPECT_EQ(TWinInfo::LiveCount(), liveBefore);
}

// Properties are read when the scan reaches a record: a window gone by then reads as process 0.
TEST_F(WatchTickTest, AWindowThatVanishesBeforeTheScanReachesItDoesNotCount) {
  desktop.AddWindow(0, "TMainForm", true, kTarget);
  const auto second = desktop.AddWindow(0, "TDialog", true, kTarget);
  int scanCloses = 0;
  WatchTick(At(0, 30, 0), kStart, target, busy, [&] {
    if (++scanCloses == 1) {
      desktop.Destroy(second);
    }
  });
  EXPECT_EQ(scanCloses, 1);
}

TEST_F(WatchTickTest, AFailingCloseLeavesTheTickNotBusyAndItsSnapshotFreed) {
  desktop.AddWindow(0, "TMainForm", true, kTarget);
  const std::size_t liveBefore = TWinInfo::LiveCount();
  EXPECT_THROW(
      WatchTick(At(0, 30, 0), kStart, target, busy, [] { throw std::runtime_error("close failed"); }),
      std::runtime_error);
  EXPECT_FALSE(busy);
  EXPECT_EQ(TWinInfo::LiveCount(), liveBefore);
  EXPECT_EQ(Tick(At(0, 31, 0)), 1);
}

// A set that learns of its processes only when it is brought up to date, as a job does of the
// processes started since the last look.
class TLearningProcesses final : public TWatchedProcesses {
public:
  bool Includes(std::uint32_t processId) const override { return FKnown && processId == kTarget; }
  bool Follow() override {
    FKnown = running;
    return running;
  }
  bool running = true;

private:
  bool FKnown = false;
};

TEST_F(WatchTickTest, ALookBringsTheSetUpToDateBeforeItScansAndClosesWhenNothingRuns) {
  desktop.AddWindow(0, "TMainForm", true, kTarget);
  TLearningProcesses watched;
  closes = 0;
  WatchCheck(watched, busy, [this] { ++closes; });
  EXPECT_EQ(closes, 1) << "the window of a process the set learnt of in this look did not count";

  watched.running = false;
  closes = 0;
  WatchCheck(watched, busy, [this] { ++closes; });
  EXPECT_EQ(closes, 1) << "nothing runs any more";
  EXPECT_FALSE(busy);
}

// A set that learns of its processes when asked of one met outside a scan, as a job does; bringing it
// up to date is the process table's cost, which the first look leaves to the first tick.
class TRecognisingProcesses final : public TWatchedProcesses {
public:
  bool Includes(std::uint32_t processId) const override { return FKnown && processId == kTarget; }
  bool Follow() override {
    ++follows;
    return true;
  }
  bool Recognises(std::uint32_t processId) override {
    ++asked;
    FKnown = true;
    return Includes(processId);
  }
  int follows = 0;
  int asked = 0;

private:
  bool FKnown = false;
};

TEST_F(WatchTickTest, TheFirstLookFindsAWindowAlreadyShownAskingOncePerProcessWithoutFollowing) {
  desktop.AddWindow(0, "TApplication", true, kTarget);
  desktop.AddWindow(0, "TMainForm", true, kTarget);
  desktop.AddWindow(0, "TMainForm", true, kOther);
  desktop.AddWindow(0, "TDialog", true, kOther);
  desktop.AddWindow(0, "TMainForm", false, kTarget);
  TRecognisingProcesses watched;
  closes = 0;
  WatchWindowsShown(watched, busy, [this] { ++closes; });
  EXPECT_EQ(closes, 1) << "the visible main form, only";
  EXPECT_EQ(watched.follows, 0);
  EXPECT_EQ(watched.asked, 4) << "the other program once, the target at each of its windows";
  EXPECT_FALSE(busy);

  busy = true;
  closes = 0;
  WatchWindowsShown(watched, busy, [this] { ++closes; });
  EXPECT_EQ(closes, 0) << "a look while another scans";
}

// The windows a watched process made or showed are looked at one by one, by the rules of the scan,
// until they count or are gone.
TEST_F(WatchTickTest, SingleWindowsCountByTheRulesOfTheScanAndAreForgottenOnceTheyCountOrGo) {
  const auto made = desktop.AddWindow(0, "TMainForm", false, kTarget);
  const auto application = desktop.AddWindow(0, "TApplication", true, kTarget);
  const auto child = desktop.AddWindow(made, "TPanel", true, kTarget);
  const auto other = desktop.AddWindow(0, "TMainForm", true, kOther);
  const auto gone = desktop.AddWindow(0, "TDialog", false, kTarget);
  std::vector<TWindowHandle> windows{made, application, child, other, gone};
  desktop.Destroy(gone);
  closes = 0;
  WatchWindows(windows, target, [this] { ++closes; });
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(windows, (std::vector<TWindowHandle>{made, application, child, other}));

  desktop.SetVisibleStyle(made, true);
  WatchWindows(windows, target, [this] { ++closes; });
  EXPECT_EQ(closes, 2) << "the form shown and the panel within it";
  EXPECT_EQ(windows, (std::vector<TWindowHandle>{application, other}));
}

} // namespace
