// The system's text for an error code, through FormatMessageW.
#include "platform/win32/SystemMessage.h"

#include "platform/MessageInserts.h"
#include "platform/ShownMessage.h"
#include "platform/win32/WideText.h"

namespace platform {

std::u16string SystemMessage(DWORD error, std::u16string_view subject) {
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (length == 0 || buffer == nullptr) {
    const std::string number = std::to_string(error);
    return ShownText({TMessageId::SystemError, {{u"number", std::u16string(number.begin(), number.end())}}});
  }
  std::u16string message = details::FillMessageInserts(Utf16(std::wstring_view(buffer, length)), subject);
  ::LocalFree(buffer);
  while (!message.empty() && (message.back() == u'\r' || message.back() == u'\n' || message.back() == u' ')) {
    message.pop_back();
  }
  return message;
}

} // namespace platform
