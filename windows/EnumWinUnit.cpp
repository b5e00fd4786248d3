// The window snapshot: its records, EnumerateWindows, its callbacks and the lookups.
#include "windows/EnumWinUnit.h"

#include "windows/WindowSystem.h"

#include <array>
#include <exception>
#include <unordered_set>
#include <utility>

namespace windows {

TWinInfoOwningList* EnumTempList = nullptr;
std::int32_t EnumMaxLevel = 0;
bool Enumerating = false;

namespace {

std::size_t LiveRecords = 0;

// A failure caught inside a callback, held until the window system has returned. No exception may
// unwind through the window system's frames (on i686 it cannot).
std::exception_ptr EnumFailure;

// GetClassNameA's buffer: at most 79 characters and the NUL.
constexpr int ClassNameCapacity = 80;

template <class TAction> class TOnExit {
public:
  explicit TOnExit(TAction action) : FAction(std::move(action)) {}
  ~TOnExit() { FAction(); }
  TOnExit(const TOnExit&) = delete;
  TOnExit& operator=(const TOnExit&) = delete;

private:
  TAction FAction;
};

TEnumAnswer ReportWindow(TEnumWindow window, TEnumValue value) {
  if (!Enumerating) {
    return EnumContinue;
  }
  if (EnumFailure) {
    return EnumStop;
  }
  try {
    const auto level = static_cast<std::int32_t>(value);
    EnumTempList->push_back(std::make_unique<TWinInfo>(HandleOf(window), level));
    if (std::int64_t{level} + 1 <= EnumMaxLevel) {
      CurrentWindowSystem().EnumChildWindows(HandleOf(window), EnumChildProc,
                                             static_cast<TEnumValue>(level) + 1);
    }
  } catch (...) {
    EnumFailure = std::current_exception();
    return EnumStop;
  }
  // A failure in a nested enumeration ends this one too.
  return EnumFailure ? EnumStop : EnumContinue;
}

TWindowHandle HandleAt(const std::unique_ptr<TWinInfo>& record) {
  return record->Handle();
}
TWindowHandle HandleAt(const TWinInfo* record) {
  return record->Handle();
}

// Moves the record to the end of list. When appending fails the record stays with its owner.
void AppendRecord(TWinInfoOwningList& list, std::unique_ptr<TWinInfo>& record) {
  list.push_back(nullptr);
  list.back() = std::move(record);
}

void AppendRecord(TWinInfoPlainList& list, std::unique_ptr<TWinInfo>& record) {
  list.push_back(record.get());
  static_cast<void>(record.release());
}

void RemoveUnreported(TWinInfoOwningList& list, const std::unordered_set<TWindowHandle>& reported) {
  std::erase_if(list, [&](const auto& record) { return !reported.contains(record->Handle()); });
}

// A plain list owns nothing, so the records it drops are freed here.
void RemoveUnreported(TWinInfoPlainList& list, const std::unordered_set<TWindowHandle>& reported) {
  for (TWinInfo*& record : list) {
    if (!reported.contains(record->Handle())) {
      std::default_delete<TWinInfo>()(std::exchange(record, nullptr));
    }
  }
  std::erase(list, nullptr);
}

// The handle sets turn the lookups of each pass into constant time; the outcome is the one of looking
// each handle up by IndexOfWindow.
template <class TList> void Synchronise(TList& list, TWinInfoOwningList& found) {
  std::unordered_set<TWindowHandle> reported;
  reported.reserve(found.size());
  for (const auto& record : found) {
    reported.insert(record->Handle());
  }
  RemoveUnreported(list, reported);

  std::unordered_set<TWindowHandle> listed;
  listed.reserve(list.size() + found.size());
  for (const auto& record : list) {
    listed.insert(HandleAt(record));
  }
  for (auto& record : found) {
    if (listed.insert(record->Handle()).second) {
      AppendRecord(list, record);
    }
  }
}

template <class TList> void AppendAllRecords(TList& list, TWinInfoOwningList& found) {
  for (auto& record : found) {
    AppendRecord(list, record);
  }
}

template <class TList> void EnumerateInto(TList& list, std::int32_t maxLevel, bool appendAll) {
  // Whatever is left here when the call ends, normally or not, is freed with it.
  TWinInfoOwningList found;
  EnumTempList = &found;
  const TOnExit endCall([] {
    EnumTempList = nullptr;
    EnumFailure = nullptr;
  });

  EnumMaxLevel = maxLevel;
  Enumerating = true;
  {
    const TOnExit endEnumeration([] { Enumerating = false; });
    CurrentWindowSystem().EnumWindows(EnumTopLevelProc, 0);
  }
  if (EnumFailure) {
    std::rethrow_exception(EnumFailure);
  }

  if (appendAll) {
    AppendAllRecords(list, found);
  } else {
    Synchronise(list, found);
  }
}

template <class TList> std::int32_t IndexIn(TWindowHandle handle, const TList& list) {
  const auto count = static_cast<std::int32_t>(list.size());
  for (std::int32_t i = 0; i < count; ++i) {
    if (HandleAt(list[static_cast<std::size_t>(i)]) == handle) {
      return i;
    }
  }
  return -1;
}

} // namespace

TWinInfo::TWinInfo(TWindowHandle Handle, std::int32_t Level) : FHandle(Handle), FLevel(Level) {
  ++LiveRecords;
}

TWinInfo::~TWinInfo() {
  --LiveRecords;
}

const std::string& TWinInfo::WindowClassName() {
  if (!FWindowClassNameFetched) {
    FWindowClassName = QueryWindowClassName();
    FWindowClassNameFetched = true;
  }
  return FWindowClassName;
}

bool TWinInfo::Visible() {
  if (!FVisibleFetched) {
    FVisible = QueryVisible();
    FVisibleFetched = true;
  }
  return FVisible;
}

std::uint32_t TWinInfo::ProcessId() {
  if (!FProcessIdFetched) {
    FProcessId = QueryProcessId();
    FProcessIdFetched = true;
  }
  return FProcessId;
}

std::string TWinInfo::QueryWindowClassName() const {
  std::array<char, ClassNameCapacity> buffer{};
  CurrentWindowSystem().GetClassNameA(FHandle, buffer.data(), ClassNameCapacity);
  return std::string(buffer.data());
}

bool TWinInfo::QueryVisible() const {
  return CurrentWindowSystem().IsWindowVisible(FHandle);
}

std::uint32_t TWinInfo::QueryProcessId() const {
  return GetWindowProcessId(FHandle);
}

std::size_t TWinInfo::LiveCount() {
  return LiveRecords;
}

void EnumerateWindows(TWinInfoOwningList& List, std::int32_t MaxLevel, bool AppendAll) {
  EnumerateInto(List, MaxLevel, AppendAll);
}

void EnumerateWindows(TWinInfoPlainList& List, std::int32_t MaxLevel, bool AppendAll) {
  EnumerateInto(List, MaxLevel, AppendAll);
}

std::int32_t IndexOfWindow(TWindowHandle Handle, const TWinInfoOwningList& List) {
  return IndexIn(Handle, List);
}

std::int32_t IndexOfWindow(TWindowHandle Handle, const TWinInfoPlainList& List) {
  return IndexIn(Handle, List);
}

std::uint32_t GetWindowProcessId(TWindowHandle Handle) {
  std::uint32_t processId = 0;
  CurrentWindowSystem().GetWindowThreadProcessId(Handle, processId);
  return processId;
}

TEnumAnswer ENUMWIN_CALLBACK EnumTopLevelProc(TEnumWindow Window, TEnumValue Value) {
  return ReportWindow(Window, Value);
}

TEnumAnswer ENUMWIN_CALLBACK EnumChildProc(TEnumWindow Window, TEnumValue Value) {
  return ReportWindow(Window, Value);
}

} // namespace windows
