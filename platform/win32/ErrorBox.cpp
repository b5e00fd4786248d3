#include "platform/win32/ErrorBox.h"

#include "platform/ErrorText.h"

namespace platform {

void ShowErrorBox(HWND owner, const std::string& message, const std::string& caption) {
  ::MessageBoxA(owner, ErrorBoxText(message).c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

} // namespace platform
