#include "platform/win32/Application.h"

#include "platform/CodePage.h"
#include "platform/FileName.h"
#include "platform/ModuleFileName.h"
#include "platform/win32/ErrorBox.h"

#include <exception>

namespace platform {

namespace {

// The show command the program was started with, as far as the main form follows it: a minimized
// start shows it minimized; it is never maximized, since it has the size of what it shows.
int StartupShowCommand() {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  ::GetStartupInfoW(&startup);
  if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0 && startup.wShowWindow == SW_SHOWMINNOACTIVE) {
    return SW_SHOWMINNOACTIVE;
  }
  return SW_SHOWNORMAL;
}

} // namespace

void TApplication::Initialize() {}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  TForm& created = *form;
  FForms.push_back(std::move(form));
  if (!created.DoCreate()) {
    FCreationFailed = true;
  }
  if (FMainForm == nullptr) {
    FMainForm = &created;
  }
}

void TApplication::Run() {
  if (FMainForm == nullptr || FCreationFailed || FTerminated) {
    return;
  }
  FMainForm->Show(StartupShowCommand());
  bool shownDue = static_cast<bool>(FMainForm->OnShown);
  MSG message{};
  for (;;) {
    // The queue runs dry for the first time once the first painting is done.
    if (shownDue && !::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
      shownDue = false;
      RunReportingErrors(FMainForm->OnShown);
      continue;
    }
    if (::GetMessageW(&message, nullptr, 0, 0) <= 0) {
      break;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

void TApplication::Terminate() {
  FTerminated = true;
  ::PostQuitMessage(0);
}

bool TApplication::RunReportingErrors(const std::function<void()>& action) noexcept {
  try {
    action();
  } catch (...) {
    HandleException();
    return false;
  }
  return true;
}

void TApplication::HandleException() noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& error) {
      ShowException(error.what());
    } catch (...) {
      ShowException("Unexpected error");
    }
  } catch (...) {
    // Nothing is left to report an error box that could not be shown.
  }
}

void TApplication::ShowException(const std::string& message) const {
  ShowError(AnsiToWide(message));
}

void TApplication::ShowError(const std::u16string& message) const {
  ShowErrorBox(FMainForm != nullptr ? FMainForm->Handle() : nullptr, message, Title());
}

std::u16string TApplication::Title() const {
  return FileTitle(ModuleFileNameW());
}

TApplication& Application() {
  static TApplication application;
  return application;
}

} // namespace platform
