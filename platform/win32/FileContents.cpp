// Reading a whole file on Windows.
#include "platform/FileContents.h"

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/win32/Handles.h"
#include "platform/win32/SystemMessage.h"

#include <windows.h>

namespace platform {

namespace {

[[noreturn]] void ThrowOpenError(const TFilePath& path, DWORD error) {
  throw EFOpenError(TMessage{TMessageId::CannotOpenFile,
                             {{u"file", path.Wide()}, {u"reason", SystemMessage(error, path.Wide())}}});
}

const wchar_t* Name(const TFilePath& path) {
  return path.System().c_str();
}

bool ReadAll(HANDLE file, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    DWORD count = 0;
    if (!::ReadFile(file, buffer, sizeof buffer, &count, nullptr)) {
      return false;
    }
    if (count == 0) {
      return true;
    }
    bytes.append(buffer, count);
  }
}

} // namespace

std::string LoadFileBytes(const TFilePath& path) {
  // Shared every way, so that a reader never stands in a save's way nor a save in the reader's; a
  // file that another program holds without sharing (a save's replace step, for an instant) is tried
  // again for a short while.
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const auto open = [&] {
    return ::CreateFileW(Name(path), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  };
  HANDLE opened = open();
  for (DWORD waited = 0; opened == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_SHARING_VIOLATION &&
                         waited < kSaveReplaceWaitMs;
       waited += kSaveReplaceLookStepMs) {
    ::Sleep(kSaveReplaceLookStepMs);
    opened = open();
  }
  TUniqueFile file(opened);
  std::string bytes;
  if (!file || !ReadAll(file.get(), bytes)) {
    ThrowOpenError(path, ::GetLastError());
  }
  return bytes;
}

} // namespace platform
