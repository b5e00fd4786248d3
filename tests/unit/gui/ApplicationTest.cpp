// The application's message loop: a quit asked for before it runs ends it without showing the main form.
#include "gui/Application.h"
#include "gui/Form.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

constexpr COLORREF kFormColour = RGB(0x10, 0x80, 0xf0);

// Paints the whole client area in one colour.
class TSolidControl : public gui::TGraphicControl {
public:
  void Paint(HDC dc, const RECT& clientRect) const override {
    const HBRUSH brush = ::CreateSolidBrush(kFormColour);
    ::FillRect(dc, &clientRect, brush);
    ::DeleteObject(brush);
  }
};

class TSolidForm : public gui::TForm {
public:
  TSolidForm() : TForm(L"TSolidForm") {
    InsertControl(FControl);
    SetBorderStyle(gui::bsNone);
    SetFormStyle(gui::fsStayOnTop);
    SetPosition(gui::poScreenCenter);
    SetWidth(120);
    SetHeight(80);
  }
  ~TSolidForm() override { RemoveControl(FControl); }

private:
  TSolidControl FControl;
};

// The application is one per process, and so is its main form: one test runs its loop.
TEST(Application, AQuitRequestedBeforeTheLoopEndsItWithoutShowingTheMainForm) {
  gui::TApplication& application = gui::Application();
  TSolidForm* form = nullptr;
  application.CreateForm(form);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(application.IsMainForm(*form));

  application.Terminate();
  application.Run();
  EXPECT_FALSE(::IsWindowVisible(form->Handle())) << "the main form was shown on the way out";
}

} // namespace
