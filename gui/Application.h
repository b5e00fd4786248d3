// The application object and the one instance of it, Application().
#pragma once

#include "gui/Form.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gui {

// The program's string resource that holds its branded product name, the error box's title; absent or
// empty in a program without one.
inline constexpr unsigned kTitleStringId = 2;

// The application object: owns the forms, runs the message loop and shows the standard error box
// for errors that reach one of its event boundaries.
class TApplication {
public:
  TApplication() = default;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize();

  // With the option on, forms get their own taskbar button and no owner.
  bool MainFormOnTaskBar() const { return FMainFormOnTaskBar; }
  void SetMainFormOnTaskBar(bool value) { FMainFormOnTaskBar = value; }

  // Creates a form from the arguments and runs its creation event; the first form created becomes the
  // main form.
  template <std::derived_from<TForm> T, typename... Arguments>
  void CreateForm(T*& reference, Arguments&&... arguments) {
    std::unique_ptr<T> form;
    try {
      form = std::make_unique<T>(std::forward<Arguments>(arguments)...);
    } catch (...) {
      HandleException();
      return;
    }
    reference = form.get();
    AdoptForm(std::move(form));
  }

  // Shows the main form and dispatches messages until a quit request arrives, running the main form's
  // OnShown once when the queue first runs dry. After an error box of a form's creation event, or a
  // quit requested before, the program ends, showing nothing.
  void Run();

  // Posts a quit request and returns at once. A request made before the loop runs ends the program
  // without showing the main form; one made while an error box is up waits until it is answered.
  void Terminate();

  // Runs the action at a boundary of its own: an error it raises is shown in the error box, and the
  // caller goes on. False when the action raised one.
  bool RunReportingErrors(const std::function<void()>& action) noexcept;
  // Runs the action; an error it raises is not shown but returned, as the error box would say it.
  std::optional<std::u16string> ErrorOf(const std::function<void()>& action) noexcept;

  bool IsMainForm(const TForm& form) const { return FMainForm == &form; }

  // The boundary of an event: shows the exception being handled in the standard error box.
  // Call only inside a catch block.
  void HandleException() noexcept;

  // The standard error box: the message, the application's title, the error icon and an OK button.
  // Returns when the user has dismissed it.
  void ShowError(const std::u16string& message);

  // The product name that branding gave the program (its string resource kTitleStringId), else the
  // executable's file name without its extension.
  std::u16string Title() const;

private:
  // The text of the exception being handled. Call only inside a catch block.
  static std::u16string ExceptionText();
  void AdoptForm(std::unique_ptr<TForm> form);

  std::vector<std::unique_ptr<TForm>> FForms;
  TForm* FMainForm = nullptr;
  bool FMainFormOnTaskBar = false;
  bool FCreationFailed = false;
  bool FTerminated = false;
  int FOpenBoxes = 0;
  bool FQuitDue = false;
};

// The one application object of the program.
TApplication& Application();

} // namespace gui
