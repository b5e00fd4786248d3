#pragma once

#include "platform/win32/Form.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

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

  // Shows the main form and dispatches messages until a quit request arrives. After an error box of
  // the start-up (a form's creation event, or an action run once the main form is on the screen) the
  // program ends once the box is closed: nothing is shown, or the loop ends.
  void Run();

  // Runs the action once the main form is on the screen: after its showing, once the message queue
  // has run dry (its first painting done) and the screen shows the painting (see TOnScreenWait). A
  // loop that ends before that still runs it, on its way out; a program whose loop never runs (no
  // main form, or a failed creation) does not. Each action runs exactly once; an error it raises goes
  // to the error box, and the loop then ends.
  void RunWhenOnScreen(std::function<void()> action);

  // Posts a quit request and returns at once.
  void Terminate();

  bool IsMainForm(const TForm& form) const { return FMainForm == &form; }

  // The boundary of an event: shows the exception being handled in the standard error box.
  // Call only inside a catch block.
  void HandleException() noexcept;

  // The standard error box: the message, the application's title, the error icon and an OK button.
  // Returns when the user has dismissed it.
  void ShowException(const std::string& message) const;
  void ShowError(const std::u16string& message) const;

  // The executable's file name without its extension.
  std::u16string Title() const;

private:
  void AdoptForm(std::unique_ptr<TForm> form);
  void RunOnScreenActions() noexcept;

  std::vector<std::unique_ptr<TForm>> FForms;
  TForm* FMainForm = nullptr;
  bool FMainFormOnTaskBar = false;
  bool FCreationFailed = false;
  std::vector<std::function<void()>> FOnScreenActions;
};

// The one application object of the program.
TApplication& Application();

} // namespace platform
