// The standard error box over MessageBoxW.
#include "gui/ErrorBox.h"

#include "platform/ErrorText.h"
#include "platform/ShownMessage.h"

namespace gui {

void ShowErrorBox(HWND owner, const std::u16string& message, const std::u16string& caption) {
  const std::u16string text =
      platform::ErrorBoxText(message, platform::ShownText({platform::TMessageId::FullStop, {}}));
  ::MessageBoxW(owner, reinterpret_cast<const wchar_t*>(text.c_str()),
                reinterpret_cast<const wchar_t*>(caption.c_str()), MB_OK | MB_ICONERROR);
}

} // namespace gui
