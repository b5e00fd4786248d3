// The window snapshot: TWinInfo records and EnumerateWindows.
#pragma once

#include "windows/WindowHandle.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace windows {

// A snapshot of the desktop's windows: one TWinInfo per window reported, with the class name,
// visibility and owning process asked of the window system only when first read. The window system
// is the one of windows/WindowSystem.h, which tests replace with a simulated desktop.

// One reported window. It does not own the window; a window that is gone reads as an empty class
// name, not visible and process 0.
class TWinInfo final {
public:
  TWinInfo(TWindowHandle Handle, std::int32_t Level);
  ~TWinInfo();
  TWinInfo(const TWinInfo&) = delete;
  TWinInfo& operator=(const TWinInfo&) = delete;

  TWindowHandle Handle() const { return FHandle; }
  std::int32_t Level() const { return FLevel; }

  // Fetched at the first read and remembered, whatever the answer; a failed fetch is tried again.
  const std::string& WindowClassName();
  bool Visible();
  std::uint32_t ProcessId();

  // Ask the window system afresh, remembering nothing.
  std::string QueryWindowClassName() const;
  bool QueryVisible() const;
  std::uint32_t QueryProcessId() const;

  // The records currently alive, so tests can prove each is freed exactly once.
  static std::size_t LiveCount();

private:
  TWindowHandle FHandle;
  std::int32_t FLevel;
  std::string FWindowClassName;
  bool FVisible = false;
  std::uint32_t FProcessId = 0;
  bool FWindowClassNameFetched = false;
  bool FVisibleFetched = false;
  bool FProcessIdFetched = false;
};

// The two kinds of record list: an owning one, which frees the records it drops and holds, and a plain
// one, whose records the caller frees.
using TWinInfoOwningList = std::vector<std::unique_ptr<TWinInfo>>;
using TWinInfoPlainList = std::vector<TWinInfo*>;

// Reports the top-level windows (level 0) and, from every record whose level is below MaxLevel, all
// descendants of its window at that level + 1. With AppendAll the new records follow List's records
// in report order, duplicates included. Otherwise List is synchronised: its records of windows not
// reported are removed and freed, the others stay as they are, and the first new record of each
// handle not yet in List is appended in report order; the rest are freed. A failure while the
// snapshot is taken leaves no temporary record behind and reaches the caller.
// Not re-entrant: one call at a time in the process, and never from inside a callback.
void EnumerateWindows(TWinInfoOwningList& List, std::int32_t MaxLevel, bool AppendAll);
void EnumerateWindows(TWinInfoPlainList& List, std::int32_t MaxLevel, bool AppendAll);

// Index of the first record of the window, or -1.
std::int32_t IndexOfWindow(TWindowHandle Handle, const TWinInfoOwningList& List);
std::int32_t IndexOfWindow(TWindowHandle Handle, const TWinInfoPlainList& List);

// The process that created the window, or 0 when the window system names none.
std::uint32_t GetWindowProcessId(TWindowHandle Handle);

// The enumeration callbacks, in the window system's own form: Value is the level of the windows
// reported. Outside EnumerateWindows they do nothing and answer EnumContinue.
TEnumAnswer ENUMWIN_CALLBACK EnumTopLevelProc(TEnumWindow Window, TEnumValue Value);
TEnumAnswer ENUMWIN_CALLBACK EnumChildProc(TEnumWindow Window, TEnumValue Value);

// State of the EnumerateWindows call in progress. EnumTempList points at the call's own list of the
// records gathered so far, and is null outside a call; Enumerating is true only while the window
// system reports windows.
extern TWinInfoOwningList* EnumTempList;
extern std::int32_t EnumMaxLevel;
extern bool Enumerating;

} // namespace windows
