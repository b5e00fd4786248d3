// Forms on the system: their size, centring, topmost style and close, the timer's ticks, the image
// control's drawing, and a layered form shown from its picture.
#include "gui/Form.h"
#include "gui/Application.h"
#include "gui/Image.h"
#include "gui/Timer.h"
#include "platform/ScreenCentre.h"

#include "PictureFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

namespace {

using namespace testfiles;

namespace fs = std::filesystem;

class TTestForm : public gui::TForm {
public:
  TTestForm() : TForm(L"TTestForm") {}
};

// Dispatches the thread's messages until the condition holds or the rounds have passed.
template <typename Condition> bool PumpUntil(Condition condition, int rounds = 500) {
  for (int round = 0; round < rounds && !condition(); ++round) {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    ::Sleep(10);
  }
  return condition();
}

RECT WindowRectOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

TEST(Form, BorderlessOuterSizeIsTheClientSize) {
  const struct {
    int width;
    int height;
  } sizes[] = {{300, 200}, {0, 0}, {1, 0}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    TTestForm form;
    form.SetBorderStyle(gui::bsNone);
    form.SetWidth(size.width);
    form.SetHeight(size.height);
    EXPECT_EQ(form.Width(), size.width) << "before the showing";
    // The first showing applies the size.
    form.Show(SW_SHOWNOACTIVATE);
    RECT client{};
    ::GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, size.width);
    EXPECT_EQ(client.bottom, size.height);
    EXPECT_EQ(form.Width(), size.width);
    EXPECT_EQ(form.Height(), size.height);
    EXPECT_EQ(::GetWindowLongPtrW(form.Handle(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
  }
}

TEST(Form, FirstShowingCentresOnThePrimaryDisplayAndNeverBeforeTheVirtualDesktop) {
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  const struct {
    int width;
    int height;
  } sizes[] = {{301, 201}, {screenWidth + 101, 50}, {50, screenHeight + 3}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    TTestForm form;
    form.SetBorderStyle(gui::bsNone);
    form.SetPosition(gui::poScreenCenter);
    form.SetWidth(size.width);
    form.SetHeight(size.height);
    form.Show(SW_SHOWNOACTIVATE);
    const RECT rect = WindowRectOf(form.Handle());
    EXPECT_EQ(rect.left,
              platform::CentredOrigin(screenWidth, size.width, ::GetSystemMetrics(SM_XVIRTUALSCREEN)));
    EXPECT_EQ(rect.top,
              platform::CentredOrigin(screenHeight, size.height, ::GetSystemMetrics(SM_YVIRTUALSCREEN)));
    EXPECT_EQ(rect.right - rect.left, size.width);
  }
}

// The display given is the one centred on; one the system does not know as a display leaves the
// primary one.
TEST(Form, CentresOnTheMonitorItIsGivenOrElseOnThePrimaryDisplay) {
  const HMONITOR primary = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(::GetMonitorInfoW(primary, &info));
  for (const std::optional<HMONITOR> monitor : {std::optional(primary), std::optional<HMONITOR>()}) {
    TTestForm form;
    form.SetBorderStyle(gui::bsNone);
    form.SetPosition(gui::poScreenCenter);
    form.SetCentreMonitor(monitor);
    form.SetWidth(301);
    form.SetHeight(201);
    form.Show(SW_SHOWNOACTIVATE);
    const RECT rect = WindowRectOf(form.Handle());
    EXPECT_EQ(rect.left, info.rcMonitor.left + (info.rcMonitor.right - info.rcMonitor.left - 301) / 2);
    EXPECT_EQ(rect.top, info.rcMonitor.top + (info.rcMonitor.bottom - info.rcMonitor.top - 201) / 2);
  }
  EXPECT_EQ(gui::TForm::ScreenPixelsPerInch(primary), gui::TForm::ScreenPixelsPerInch());
}

TEST(Form, StaysOnTopAndCarriesItsOwnTaskbarButtonWhenAsked) {
  gui::Application().SetMainFormOnTaskBar(true);
  TTestForm form;
  form.SetFormStyle(gui::fsStayOnTop);
  // The first showing applies the style.
  form.Show(SW_SHOWNOACTIVATE);
  EXPECT_NE(::GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_NE(::GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
  EXPECT_EQ(::GetWindow(form.Handle(), GW_OWNER), nullptr);
}

// A form that is not the main form hides on close; the window itself stays.
TEST(Form, TheSystemCloseCommandGoesThroughClose) {
  TTestForm form;
  form.Show(SW_SHOWNOACTIVATE);
  ASSERT_TRUE(::IsWindowVisible(form.Handle()));
  ::SendMessageW(form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(::IsWindow(form.Handle()));
  EXPECT_FALSE(::IsWindowVisible(form.Handle()));
}

TEST(Timer, TicksThroughTheMessageLoopOnlyWhileEnabled) {
  TTestForm form;
  gui::TTimer timer(form);
  int ticks = 0;
  timer.SetInterval(10);
  timer.SetOnTimer([&] { ++ticks; });
  EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }));
  timer.SetEnabled(false);
  const int ticksWhenDisabled = ticks;
  PumpUntil([] { return false; }, 20);
  EXPECT_EQ(ticks, ticksWhenDisabled);
}

TEST(Image, DrawsThePictureFromTheTopLeftCornerOverTheButtonFace) {
  const fs::path file =
      fs::temp_directory_path() / ("splash-image-test-" + std::to_string(::GetCurrentProcessId()) + ".png");
  constexpr Rgba kRed{255, 0, 0, 255};
  WriteBytes(file, EncodePng(Picture(4, 4, kRed)));
  TTestForm form;
  gui::TImage image(form);
  form.SetBorderStyle(gui::bsNone);
  form.SetFormStyle(gui::fsStayOnTop);
  image.Picture().LoadFromFile(file.string());
  fs::remove(file);
  form.SetWidth(12);
  form.SetHeight(12);
  form.Show(SW_SHOWNOACTIVATE);
  ::UpdateWindow(form.Handle());
  PumpUntil([] { return false; }, 20);

  const RECT rect = WindowRectOf(form.Handle());
  const HDC screen = ::GetDC(nullptr);
  EXPECT_EQ(::GetPixel(screen, rect.left + 1, rect.top + 1), RGB(255, 0, 0));
  EXPECT_EQ(::GetPixel(screen, rect.left + 3, rect.top + 3), RGB(255, 0, 0));
  EXPECT_EQ(::GetPixel(screen, rect.left + 8, rect.top + 1), ::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(::GetPixel(screen, rect.left + 1, rect.top + 8), ::GetSysColor(COLOR_BTNFACE));
  ::ReleaseDC(nullptr, screen);
}

// A layered form is shown from its premultiplied picture, at the picture's size, which its own
// device context does not hold.
class LayeredForm : public testing::Test {
protected:
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }

  gui::TPictureBitmap Premultiplied(const Picture& picture) const {
    WriteBytes(folder / "layered.png", EncodePng(picture));
    return gui::ReadPictureFile((folder / "layered.png").string(), gui::paPremultiplied);
  }

  fs::path folder =
      fs::temp_directory_path() / ("splash-layered-test-" + std::to_string(::GetCurrentProcessId()));
};

COLORREF ScreenAt(POINT point) {
  const HDC screen = ::GetDC(nullptr);
  const COLORREF colour = ::GetPixel(screen, point.x, point.y);
  ::ReleaseDC(nullptr, screen);
  return colour;
}

TEST_F(LayeredForm, ShowsItsPictureAtThePicturesSize) {
  constexpr Rgba kClearPixel{0, 0, 0, 0};
  constexpr Rgba kBlue{20, 40, 220, 255};
  // Clear but for a block right of the centre and a farther one at the left edge.
  Picture picture(60, 40, kClearPixel);
  for (int y = 15; y < 25; ++y) {
    for (int x = 40; x < 50; ++x) {
      picture.At(x, y) = kBlue;
    }
    picture.At(0, y) = {200, 10, 10, 255};
  }
  TTestForm form;
  form.SetBorderStyle(gui::bsNone);
  form.SetPosition(gui::poScreenCenter);
  form.SetFormStyle(gui::fsStayOnTop);
  form.SetLayeredPicture(Premultiplied(picture));
  form.SetWidth(60);
  form.SetHeight(40);
  EXPECT_NE(::GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  form.Show(SW_SHOWNOACTIVATE);
  const RECT rect = WindowRectOf(form.Handle());
  EXPECT_EQ(rect.right - rect.left, 60);
  EXPECT_EQ(rect.bottom - rect.top, 40);
  EXPECT_TRUE(PumpUntil([&] {
    return ScreenAt({rect.left + 40, rect.top + 20}) == RGB(kBlue.r, kBlue.g, kBlue.b);
  })) << "the screen never showed the picture";
  EXPECT_EQ(ScreenAt({rect.left, rect.top + 20}), RGB(200, 10, 10));
}

} // namespace
