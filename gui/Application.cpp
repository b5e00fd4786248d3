// The application object: the forms it owns, its message loop and its error boundaries.
#include "gui/Application.h"

#include "gui/ErrorBox.h"
#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/FileName.h"
#include "platform/ModuleFileName.h"
#include "platform/ShownMessage.h"
#include "platform/win32/ProgramString.h"

#include <exception>
#include <new>

namespace gui {

namespace {

// The show command the program was started with, as far as the main form follows it: every minimized
// start (a shortcut's "Minimized", start /min, a script's minimized window style) shows it minimized
// without taking the activation from the program, a hidden one never shows it; it is never maximized,
// since it has the size of what it shows.
int StartupShowCommand() {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  ::GetStartupInfoW(&startup);
  if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) {
    return SW_SHOWNORMAL;
  }
  switch (startup.wShowWindow) {
  case SW_HIDE:
    return SW_HIDE;
  case SW_SHOWMINIMIZED:
  case SW_MINIMIZE:
  case SW_SHOWMINNOACTIVE:
  case SW_FORCEMINIMIZE:
    return SW_SHOWMINNOACTIVE;
  default:
    return SW_SHOWNORMAL;
  }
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
  if (const int showCommand = StartupShowCommand(); showCommand != SW_HIDE) {
    FMainForm->Show(showCommand);
  }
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
  // A quit request ends the loop of the box shown, taking the box away unanswered.
  if (FOpenBoxes > 0) {
    FQuitDue = true;
    return;
  }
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

std::optional<std::u16string> TApplication::ErrorOf(const std::function<void()>& action) noexcept {
  try {
    try {
      action();
    } catch (...) {
      return ExceptionText();
    }
  } catch (...) {
    // Even the message could not be made: no table is read for this last word.
    return u"Unexpected error";
  }
  return std::nullopt;
}

std::u16string TApplication::ExceptionText() {
  try {
    throw;
  } catch (const platform::EPlatformError& error) {
    return error.Message() ? platform::ShownText(*error.Message()) : platform::AnsiToWide(error.what());
  } catch (const std::bad_alloc&) {
    return platform::ShownText({platform::TMessageId::OutOfMemory, {}});
  } catch (const std::exception& error) {
    // A fault of the library's own, said in its own words.
    return platform::AnsiToWide(error.what());
  } catch (...) {
    return platform::ShownText({platform::TMessageId::UnexpectedError, {}});
  }
}

void TApplication::HandleException() noexcept {
  try {
    ShowError(ExceptionText());
  } catch (...) {
    // Nothing is left to report an error box that could not be shown.
  }
}

void TApplication::ShowError(const std::u16string& message) {
  ++FOpenBoxes;
  ShowErrorBox(FMainForm != nullptr ? FMainForm->Handle() : nullptr, message, Title());
  if (--FOpenBoxes == 0 && FQuitDue) {
    FQuitDue = false;
    ::PostQuitMessage(0);
  }
}

std::u16string TApplication::Title() const {
  if (std::optional<std::u16string> product = platform::ProgramString(kTitleStringId)) {
    return std::move(*product);
  }
  return platform::FileTitle(platform::ModuleFileNameW());
}

TApplication& Application() {
  static TApplication application;
  return application;
}

} // namespace gui
