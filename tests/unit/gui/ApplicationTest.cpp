#include "gui/Application.h"
#include "gui/Form.h"

#include <gtest/gtest.h>

#include <windows.h>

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

// The application is one per process, and so is its main form: one test runs its loop.
TEST(Application, AQuitRequestedBeforeTheLoopEndsItWithoutShowingTheMainForm) {
  platform::TApplication& application = platform::Application();
  TSolidForm* form = nullptr;
  application.CreateForm(form);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(application.IsMainForm(*form));

  application.Terminate();
  application.Run();
  EXPECT_FALSE(::IsWindowVisible(form->Handle())) << "the main form was shown on the way out";
}

} // namespace
