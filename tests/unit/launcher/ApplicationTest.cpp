#include "platform/win32/Application.h"
#include "platform/win32/Form.h"
#include "platform/win32/OnScreenWait.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace {

constexpr COLORREF kFormColour = RGB(0x10, 0x80, 0xf0);

// Paints the whole client area in one colour.
class TSolidControl : public platform::TGraphicControl {
public:
  void Paint(HDC dc, const RECT& clientRect) const override {
    const HBRUSH brush = ::CreateSolidBrush(kFormColour);
    ::FillRect(dc, &clientRect, brush);
    ::DeleteObject(brush);
  }
};

class TSolidForm : public platform::TForm {
public:
  TSolidForm() : TForm(L"TSolidForm") {
    InsertControl(FControl);
    SetBorderStyle(platform::bsNone);
    SetFormStyle(platform::fsStayOnTop);
    SetPosition(platform::poScreenCenter);
    SetWidth(120);
    SetHeight(80);
  }
  ~TSolidForm() override { RemoveControl(FControl); }

private:
  TSolidControl FControl;
};

COLORREF ScreenAtCentreOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  const HDC screen = ::GetDC(nullptr);
  const COLORREF colour = ::GetPixel(screen, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  ::ReleaseDC(nullptr, screen);
  return colour;
}

// The application is one per process, and so is its main form: one test runs its loop, twice.
TEST(Application, RunsOnScreenActionsOnceTheScreenShowsTheMainFormOrAtTheLoopsEnd) {
  platform::TApplication& application = platform::Application();
  TSolidForm* form = nullptr;
  application.CreateForm(form);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(application.IsMainForm(*form));

  std::vector<COLORREF> seenByAction;
  application.RunWhenOnScreen([&] {
    seenByAction.push_back(ScreenAtCentreOf(form->Handle()));
    application.Terminate();
  });
  application.Run();
  ASSERT_EQ(seenByAction.size(), 1u);
  EXPECT_EQ(seenByAction[0], kFormColour) << "the action ran before the screen showed the form";

  // A loop that takes its quit request before the queue ever runs dry still runs the action, once.
  int runs = 0;
  application.Terminate();
  application.RunWhenOnScreen([&] { ++runs; });
  application.Run();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seenByAction.size(), 1u) << "an action ran twice";
}

TEST(ScreenShowsWindow, CountsAWindowThatShowsNothingAsShown) {
  const int screenRight = ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
  struct Case {
    const char* name;
    bool show;
    int left;
    int width;
  } const cases[] = {
      {"hidden", false, 0, 50},
      {"of no size", true, 0, 0},
      {"off the screen", true, screenRight + 10, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::TForm form(L"TOffScreenForm");
    form.SetBorderStyle(platform::bsNone);
    form.SetWidth(c.width);
    form.SetHeight(c.width);
    ::SetWindowPos(form.Handle(), nullptr, c.left, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (c.show) {
      form.Show(SW_SHOWNOACTIVATE);
    }
    EXPECT_TRUE(platform::ScreenShowsWindow(form.Handle()));
  }
}

} // namespace
