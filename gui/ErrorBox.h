// The standard error box.
#pragma once

#include <windows.h>

#include <string>

namespace gui {

// The standard error box: the message under the error box text rule, the caption, the error icon
// and one OK button. Returns when the user has dismissed it.
void ShowErrorBox(HWND owner, const std::u16string& message, const std::u16string& caption);

} // namespace gui
