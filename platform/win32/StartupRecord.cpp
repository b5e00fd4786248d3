// The program's start-up record read from the system, and one handed to a new process.
#include "platform/win32/StartupRecord.h"

#include "platform/ModuleFileName.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

bool SameText(std::u16string_view a, std::u16string_view b) {
  return ::CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                                reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

} // namespace

TStartupRecord ProgramStartupRecord() {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  ::GetStartupInfoW(&startup);
  TStartupRecord record;
  record.Flags = startup.dwFlags;
  record.ShowWindow = startup.wShowWindow;
  if (startup.lpTitle != nullptr && startup.lpTitle[0] != L'\0') {
    record.Title = Utf16(startup.lpTitle);
    // The system puts the program's path there when its starter named no title.
    if ((record.Flags & (STARTF_TITLEISLINKNAME | STARTF_TITLEISAPPID)) == 0 &&
        SameText(*record.Title, ModuleFileNameW())) {
      record.Title.reset();
    }
  }
  record.X = startup.dwX;
  record.Y = startup.dwY;
  record.XSize = startup.dwXSize;
  record.YSize = startup.dwYSize;
  record.XCountChars = startup.dwXCountChars;
  record.YCountChars = startup.dwYCountChars;
  record.FillAttribute = startup.dwFillAttribute;
  record.StdInput = startup.hStdInput;
  record.StdOutput = startup.hStdOutput;
  record.StdError = startup.hStdError;
  return record;
}

STARTUPINFOW SystemStartupInfo(const TStartupRecord& record, std::wstring& titleStorage) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = record.Flags;
  startup.wShowWindow = record.ShowWindow;
  if (record.Title) {
    titleStorage = SystemWide(*record.Title);
    startup.lpTitle = titleStorage.data();
  }
  startup.dwX = record.X;
  startup.dwY = record.Y;
  startup.dwXSize = record.XSize;
  startup.dwYSize = record.YSize;
  startup.dwXCountChars = record.XCountChars;
  startup.dwYCountChars = record.YCountChars;
  startup.dwFillAttribute = record.FillAttribute;
  startup.hStdInput = record.StdInput;
  startup.hStdOutput = record.StdOutput;
  startup.hStdError = record.StdError;
  return startup;
}

std::optional<WORD> ShowCommandOf(const TStartupRecord& record) {
  if ((record.Flags & STARTF_USESHOWWINDOW) == 0) {
    return std::nullopt;
  }
  return record.ShowWindow;
}

std::optional<HMONITOR> ShellMonitor(const TStartupRecord& record) {
  if ((record.Flags & STARTF_USESTDHANDLES) != 0 || record.StdOutput == nullptr ||
      record.StdOutput == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  const auto monitor = static_cast<HMONITOR>(record.StdOutput);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!::GetMonitorInfoW(monitor, &info)) {
    return std::nullopt;
  }
  return monitor;
}

} // namespace platform
