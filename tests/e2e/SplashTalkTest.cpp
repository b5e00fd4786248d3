// A program that speaks to its splash through splashclient.h: the status line and the progress drawn
// where the settings say (read from the screen), ready ending the splash, CloseOn=ready keeping it over
// a window, the launcher's id in a grandchild's environment, and messages once the splash has gone.
#include "LauncherTest.h"
#include "PictureFiles.h"
#include "PngCorpus.h"
#include "support/Backdrop.h"
#include "support/DisplayPixelsPerInch.h"

#include "splashclient.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testfiles::EncodePng;
using testfiles::Picture;
using testfiles::Rgba;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr int kPictureWidth = 240;
constexpr int kPictureHeight = 120;
// The status's area and the bar's, in the picture's pixels.
constexpr RECT kStatusArea{20, 10, 220, 40};
constexpr RECT kProgressArea{20, 80, 220, 92};
constexpr auto kAreas = "StatusArea=20,10,200,30\r\nStatusColor=#FF0000\r\n"
                        "ProgressArea=20,80,200,12\r\nProgressColor=#0000FF\r\n";

bool Reddish(COLORREF c) {
  return GetRValue(c) >= 160 && GetGValue(c) <= 90 && GetBValue(c) <= 90;
}

bool Blue(COLORREF c) {
  return GetRValue(c) <= 10 && GetGValue(c) <= 10 && GetBValue(c) >= 245;
}

class SplashTalkTest : public LauncherTest {
protected:
  // The speaking program as the target, a white picture, and the [Splash] lines given.
  void Install(std::string_view speech, const std::string& splashLines, Rgba picture = kWhite) {
    case_.WriteSplash(EncodePng(Picture(kPictureWidth, kPictureHeight, picture)));
    case_.WriteIni("[Delphi]\r\nFullPath=" +
                   case_.InstallTarget("target\\speaker.exe", speech, ProgramKind::Speaking).string() +
                   "\r\n[Splash]\r\n" + splashLines);
  }

  // The lines the program at root\relative wrote of what it said, once there are at least that many.
  std::vector<std::string> Said(const std::filesystem::path& relative, size_t atLeast) const {
    std::vector<std::string> lines;
    PollUntil(kStartTimeout, [&] {
      lines.clear();
      std::ifstream in(case_.Root() / relative / "said.txt");
      for (std::string line; std::getline(in, line);) {
        lines.push_back(line.substr(0, line.find('\r')));
      }
      return lines.size() >= atLeast;
    });
    return lines;
  }

  // Lets the speaking program past its "await NAME" step.
  void Go(std::string_view name) const { WriteFile(case_.Root() / "target" / name, ""); }

  // The screen's pixels over an area of the picture, once the test's condition holds of them (or the
  // time is up).
  template <typename Condition>
  std::vector<COLORREF> ShownOnceItHolds(HWND splash, const RECT& inPicture, Condition condition) const {
    RECT window{};
    ::GetWindowRect(splash, &window);
    const RECT area{window.left + inPicture.left, window.top + inPicture.top, window.left + inPicture.right,
                    window.top + inPicture.bottom};
    std::vector<COLORREF> pixels;
    PollUntil(kTickBound, [&] {
      pixels = ScreenPixels(area);
      return condition(pixels);
    });
    return pixels;
  }
};

std::string LauncherLine(const Process& launcher) {
  return "launcher " + std::to_string(launcher.Id());
}

std::ptrdiff_t CountOf(const std::vector<COLORREF>& pixels, bool (*kind)(COLORREF)) {
  return std::ranges::count_if(pixels, kind);
}

// The share of a row of the bar, inside its frame, in the bar's colour.
double FilledShare(const std::vector<COLORREF>& bar) {
  const int width = kProgressArea.right - kProgressArea.left;
  const int row = (kProgressArea.bottom - kProgressArea.top) / 2;
  long filled = 0;
  for (int x = 1; x < width - 1; ++x) {
    filled += Blue(bar[static_cast<size_t>(row * width + x)]) ? 1 : 0;
  }
  return static_cast<double>(filled) / (width - 2);
}

TEST_F(SplashTalkTest, AStatusIsDrawnInItsAreaAndReplacedByTheNext) {
  Install("status MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM\n"
          "await second\nstatus i\n",
          kAreas);
  const Process launcher = StartLauncher();
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  EXPECT_EQ(Said("target", 2), (std::vector<std::string>{LauncherLine(launcher), "status 1"}));

  const int areaWidth = kStatusArea.right - kStatusArea.left;
  const std::vector<COLORREF> first = ShownOnceItHolds(
      *splash, kStatusArea, [&](const auto& pixels) { return CountOf(pixels, Reddish) > areaWidth; });
  EXPECT_GT(CountOf(first, Reddish), areaWidth) << "no status in its area";
  // Cut with an ellipsis: the text reaches the area's right end and goes no further.
  const std::vector<COLORREF> around =
      ShownOnceItHolds(*splash, {0, 0, kPictureWidth, kStatusArea.top}, [](const auto&) { return true; });
  EXPECT_EQ(CountOf(around, Reddish), 0) << "the status was drawn above its area";
  const std::vector<COLORREF> right =
      ShownOnceItHolds(*splash, {kStatusArea.right, kStatusArea.top, kPictureWidth, kStatusArea.bottom},
                       [](const auto&) { return true; });
  EXPECT_EQ(CountOf(right, Reddish), 0) << "the status was drawn beyond its area";

  Go("second");
  EXPECT_EQ(Said("target", 3).back(), "status 1");
  const std::vector<COLORREF> second = ShownOnceItHolds(*splash, kStatusArea, [&](const auto& pixels) {
    return CountOf(pixels, Reddish) * 10 < CountOf(first, Reddish);
  });
  EXPECT_GT(CountOf(second, Reddish), 0) << "the second status is not shown";
  EXPECT_LT(CountOf(second, Reddish) * 10, CountOf(first, Reddish)) << "the first status was not replaced";
  EXPECT_TRUE(launcher.IsRunning()) << "a status ended the splash";
  ExpectClosingEnds(launcher, *splash);
}

TEST_F(SplashTalkTest, TheProgressBarFillsItsAreaAtZeroFiftyAndAHundred) {
  Install("progress 0\nawait fifty\nprogress 50\nawait hundred\nprogress 250\nawait hidden\nprogress -1\n",
          kAreas);
  const Process launcher = StartLauncher();
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  const struct {
    const char* go;
    double least;
    double most;
  } steps[] = {{nullptr, 0, 0}, {"fifty", 0.48, 0.52}, {"hundred", 1, 1}};
  size_t said = 1;
  for (const auto& step : steps) {
    if (step.go != nullptr) {
      Go(step.go);
    }
    EXPECT_EQ(Said("target", ++said).back(), "progress 1");
    const std::vector<COLORREF> bar = ShownOnceItHolds(*splash, kProgressArea, [&](const auto& pixels) {
      const double share = FilledShare(pixels);
      return share >= step.least && share <= step.most && Blue(pixels.front());
    });
    EXPECT_TRUE(Blue(bar.front())) << "no frame around the bar";
    EXPECT_GE(FilledShare(bar), step.least) << (step.go ? step.go : "zero");
    EXPECT_LE(FilledShare(bar), step.most) << (step.go ? step.go : "zero");
  }
  Go("hidden");
  EXPECT_EQ(Said("target", ++said).back(), "progress 1");
  const std::vector<COLORREF> hidden =
      ShownOnceItHolds(*splash, kProgressArea, [](const auto& pixels) { return CountOf(pixels, Blue) == 0; });
  EXPECT_EQ(CountOf(hidden, Blue), 0) << "-1 left the bar";
  ExpectClosingEnds(launcher, *splash);
}

// A variant drawn for 200 % takes the areas at twice their size, and the text at twice the font's size.
TEST_F(SplashTalkTest, AVariantsScaleScalesTheAreasAndTheText) {
  Install("progress 100\nstatus MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM\n", kAreas);
  WriteFile(case_.AppDir() / "splash.scale-200.png",
            EncodePng(Picture(2 * kPictureWidth, 2 * kPictureHeight, kWhite)));
  std::optional<Process> launcher;
  std::optional<HWND> splash;
  {
    const DisplayPixelsPerInch display(192);
    launcher = StartLauncher();
    splash = WaitForVisibleWindow(launcher->Id(), kSplashCaption, kStartTimeout);
  }
  ASSERT_TRUE(splash);
  EXPECT_EQ(Said("target", 3).back(), "status 1");
  const auto doubled = [](const RECT& r) { return RECT{2 * r.left, 2 * r.top, 2 * r.right, 2 * r.bottom}; };
  const RECT bar = doubled(kProgressArea);
  const std::vector<COLORREF> filled = ShownOnceItHolds(
      *splash, bar, [](const auto& pixels) { return CountOf(pixels, Blue) == std::ssize(pixels); });
  EXPECT_EQ(CountOf(filled, Blue), std::ssize(filled)) << "the bar does not fill its area at 200 %";
  const std::vector<COLORREF> above = ShownOnceItHolds(*splash, {bar.left, bar.top - 4, bar.right, bar.top},
                                                       [](const auto&) { return true; });
  EXPECT_EQ(CountOf(above, Blue), 0) << "the bar reaches beyond its area at 200 %";
  const RECT line = doubled(kStatusArea);
  const std::vector<COLORREF> text = ShownOnceItHolds(*splash, line, [&](const auto& pixels) {
    return CountOf(pixels, Reddish) > (line.right - line.left) * 2;
  });
  EXPECT_GT(CountOf(text, Reddish), (line.right - line.left) * 2) << "no status at twice the size";
  // One line at 96 dpi fills not even half of the doubled area's height.
  int lowest = 0;
  int highest = line.bottom - line.top;
  const int width = line.right - line.left;
  for (int i = 0; i < std::ssize(text); ++i) {
    if (Reddish(text[static_cast<size_t>(i)])) {
      lowest = std::max(lowest, i / width);
      highest = std::min(highest, i / width);
    }
  }
  EXPECT_GE(lowest - highest, 12) << "the text is not drawn at the picture's scale";
  ExpectClosingEnds(*launcher, *splash);
}

// GDI writes no alpha: text drawn straight onto the layered picture would keep the alpha of the pixels
// beneath it. Over a clear picture on a blue backdrop, the text shows in its own colour, opaque, and
// the picture around it still shows the backdrop (Wine without a compositor shows any alpha but 0 as
// opaque, so the clear picture tells the fault apart there too).
TEST_F(SplashTalkTest, OnATranslucentSplashTheStatusIsOpaqueOverWhatLiesBeneath) {
  Install("status MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM\n", std::string(kAreas) + "Translucent=1\r\n",
          Rgba{0, 0, 0, 0});
  const Backdrop beneath({0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)},
                         RGB(0, 0, 255));
  const Process launcher = StartLauncher();
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  EXPECT_EQ(Said("target", 2).back(), "status 1");
  const auto pureRed = [](COLORREF c) {
    return GetRValue(c) >= 245 && GetGValue(c) <= 10 && GetBValue(c) <= 10;
  };
  const std::vector<COLORREF> line = ShownOnceItHolds(
      *splash, kStatusArea, [&](const auto& pixels) { return std::ranges::count_if(pixels, pureRed) > 20; });
  EXPECT_GT(std::ranges::count_if(line, pureRed), 20) << "the text is not opaque in its colour";
  EXPECT_GT(CountOf(line, Blue), static_cast<std::ptrdiff_t>(line.size() / 3))
      << "the clear picture around the text hides what lies beneath";
  ExpectClosingEnds(launcher, *splash);
}

// Without a window of the program nothing but its ready ends the splash before the age limit.
TEST_F(SplashTalkTest, ReadyEndsTheSplashAtOnce) {
  Install("status Starting\nawait ready\nready\n", "");
  const Process launcher = StartLauncher();
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  Said("target", 2);
  std::this_thread::sleep_for(kFewTicks);
  ASSERT_TRUE(launcher.IsRunning() && ::IsWindowVisible(*splash)) << "the splash went before the ready";
  Go("ready");
  ExpectSplashGoesAndLauncherEnds(launcher, *splash);
  EXPECT_EQ(Said("target", 3).back(), "ready 1");
}

// The program speaks at once, while the splash's window is made but its form is held back by a picture
// that takes about a second to decode: the system drops a sent message that its window has not taken
// when the sender's time is up, so the client sends again within its first 2 s, and the ready counts.
TEST_F(SplashTalkTest, AReadyWhileTheSplashIsStillBeingMadeIsTaken) {
  Install("ready\n", "");
  case_.WriteSplash(testfiles::SlowToDecodePng(kSlowPictureSide));
  const Process launcher = StartLauncher();
  EXPECT_EQ(Said("target", 2), (std::vector<std::string>{LauncherLine(launcher), "ready 1"}));
  ExpectEndsWithin(launcher, kStartTimeout);
}

// Started as the shell starts a pinned shortcut (no console, no standard handles, the shortcut named),
// shown, minimized or hidden: the program finds its splash, visible or not, and its status and ready are
// taken.
struct ShellStartCase {
  const char* name;
  std::optional<WORD> showCommand;

  friend void PrintTo(const ShellStartCase& row, std::ostream* out) { *out << row.name; }
};

class SplashTalkShellStartTest : public SplashTalkTest,
                                 public ::testing::WithParamInterface<ShellStartCase> {};

TEST_P(SplashTalkShellStartTest, TheProgramSpeaksToItsSplash) {
  Install("status Starting\nready\n", "");
  StartOptions options;
  options.fromShell = true;
  options.title = L"C:\\Users\\Public\\Desktop\\Acme Viewer.lnk";
  options.startupFlags = STARTF_TITLEISLINKNAME;
  options.showCommand = GetParam().showCommand;
  const Process launcher = StartLauncher(options);
  EXPECT_EQ(Said("target", 3), (std::vector<std::string>{LauncherLine(launcher), "status 1", "ready 1"}));
  ExpectEndsWithin(launcher, kStartTimeout);
}

INSTANTIATE_TEST_SUITE_P(Shell, SplashTalkShellStartTest,
                         ::testing::Values(ShellStartCase{"Shown", std::nullopt},
                                           ShellStartCase{"Minimized", WORD{SW_SHOWMINNOACTIVE}},
                                           ShellStartCase{"Hidden", WORD{SW_HIDE}}),
                         RowName{});

TEST_F(SplashTalkTest, ReadyWaitsForTheMinimumTime) {
  Install("ready\n", "MinimumShowTime=3000\r\n");
  const Process launcher = StartLauncher();
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  const Clock::time_point seen = Clock::now();
  EXPECT_EQ(Said("target", 2).back(), "ready 1");
  ExpectEndsWithin(launcher, kStartTimeout);
  EXPECT_GE(Clock::now() - seen, 2500ms) << "the splash went before its minimum time";
}

TEST_F(SplashTalkTest, CloseOnReadyKeepsTheSplashOverTheProgramsWindowUntilReady) {
  Install("window\nawait ready\nready\n", "CloseOn=ready\r\n");
  const Process launcher = StartLauncher();
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  const std::vector<std::string> said = Said("target", 1);
  ASSERT_FALSE(said.empty());
  ASSERT_TRUE(PollUntil(kStartTimeout, [&] {
    return ::FindWindowW(L"TMainForm", L"Speaking target") != nullptr &&
           ::IsWindowVisible(::FindWindowW(L"TMainForm", L"Speaking target"));
  })) << "the program's window did not show";
  std::this_thread::sleep_for(kFewTicks);
  EXPECT_TRUE(launcher.IsRunning() && ::IsWindowVisible(*splash)) << "the program's window ended the splash";
  Go("ready");
  ExpectSplashGoesAndLauncherEnds(launcher, *splash);
}

TEST_F(SplashTalkTest, CloseOnReadyStillEndsWithTheProgram) {
  Install("sleep 500\nexit\n", "CloseOn=Ready\r\n");
  const Process launcher = StartLauncher();
  ExpectEndsWithin(launcher, kStartTimeout);
}

// The launcher's own environment is handed on with the variable replaced, not added a second time.
TEST_F(SplashTalkTest, TheVariableReachesAGrandchildWhichFindsTheSplash) {
  ASSERT_TRUE(::SetEnvironmentVariableW(L"splashlauncher_pid", L"4242"));
  case_.InstallProgram("grandchild\\speaker.exe", "status From the grandchild\n", ProgramKind::Speaking);
  Install("start ..\\grandchild\\speaker.exe\n", "");
  const Process launcher = StartLauncher();
  ::SetEnvironmentVariableW(L"SPLASHLAUNCHER_PID", nullptr);
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  EXPECT_EQ(Said("target", 1).front(), LauncherLine(launcher));
  EXPECT_EQ(Said("grandchild", 2), (std::vector<std::string>{LauncherLine(launcher), "status 1"}));
  ExpectClosingEnds(launcher, *splash);
}

// The splash takes only the messages it knows, whoever sends them; once it has gone nothing takes them,
// and a client does not hang.
TEST_F(SplashTalkTest, MessagesItDoesNotKnowAreRefusedAndNoneIsTakenOnceTheSplashHasGone) {
  Install("await late\nstatus Late\nprogress 5\nready\n", "");
  const Process launcher = StartLauncher();
  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  const auto answer = [&](ULONG_PTR kind, const void* data, DWORD bytes) {
    COPYDATASTRUCT message{kind, bytes, const_cast<void*>(data)};
    DWORD_PTR result = 0;
    EXPECT_NE(::SendMessageTimeoutW(*splash, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&message),
                                    SMTO_ABORTIFHUNG, 5000, &result),
              0);
    return result;
  };
  const wchar_t text[] = L"odd";
  const std::int32_t percent = 40;
  EXPECT_EQ(answer(4, nullptr, 0), FALSE) << "another kind";
  EXPECT_EQ(answer(0, nullptr, 0), FALSE) << "kind 0";
  EXPECT_EQ(answer(SPLASHCLIENT_STATUS, text, 5), FALSE) << "an odd byte count";
  EXPECT_EQ(answer(SPLASHCLIENT_PROGRESS, &percent, 3), FALSE) << "a short progress";
  EXPECT_EQ(answer(SPLASHCLIENT_READY, text, 2), FALSE) << "a ready with bytes";
  EXPECT_EQ(answer(SPLASHCLIENT_PROGRESS, &percent, 4), TRUE);
  EXPECT_TRUE(launcher.IsRunning() && ::IsWindowVisible(*splash));

  // The client, as C++, from this process.
  ASSERT_TRUE(::SetEnvironmentVariableW(L"SPLASHLAUNCHER_PID", std::to_wstring(launcher.Id()).c_str()));
  EXPECT_EQ(SplashStatus(L"From the test"), 1);
  ExpectClosingEnds(launcher, *splash);
  const Clock::time_point gone = Clock::now();
  EXPECT_EQ(SplashStatus(L"Too late"), 0);
  EXPECT_LT(Clock::now() - gone, 3s) << "the client waited for a splash that has gone";
  ::SetEnvironmentVariableW(L"SPLASHLAUNCHER_PID", nullptr);

  Go("late");
  EXPECT_EQ(Said("target", 4),
            (std::vector<std::string>{LauncherLine(launcher), "status 0", "progress 0", "ready 0"}));
}

} // namespace
} // namespace e2e
