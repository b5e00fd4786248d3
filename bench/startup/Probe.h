// What the start-up benchmark measures with: the system's clock, the programs it starts, their
// windows and the screen's colour.
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace startup {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration);

// The system time in 100 ns units since 1601: the axis of process creation times and of the marks a
// traced program writes.
using SystemTicks = unsigned long long;
inline SystemTicks ToTicks(const FILETIME& time) {
  return (SystemTicks{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}
inline SystemTicks PreciseSystemTicks() {
  FILETIME now{};
  ::GetSystemTimePreciseAsFileTime(&now);
  return ToTicks(now);
}

// The colour the minimal program paints its whole window in.
inline constexpr COLORREF kMinimalWindowColour = RGB(0x2a, 0x6f, 0xb4);

struct HandleCloser {
  void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// A program started by the probe; killed with the object if it still runs.
class Child {
public:
  // The moment just before the process was created is the origin of every figure. With an output
  // handle (inheritable), the program gets it as its standard output. The arguments follow the
  // program's quoted name on its command line.
  static Child Start(const std::filesystem::path& program, const std::filesystem::path& currentDir,
                     HANDLE output = nullptr, const std::wstring& arguments = {});
  static std::optional<Child> Open(DWORD processId);

  Child(Child&&) noexcept = default;
  Child& operator=(Child&&) noexcept = default;
  ~Child();

  DWORD Id() const { return id_; }
  HANDLE Handle() const { return handle_.get(); }
  Clock::time_point Started() const { return started_; }
  // Milliseconds from the start to a moment of the system time.
  double SinceStart(SystemTicks at) const {
    return (static_cast<double>(at) - static_cast<double>(startedTicks_)) / 1e4;
  }
  // When the system created the process.
  SystemTicks CreatedAt() const;
  bool HasEnded() const { return ::WaitForSingleObject(Handle(), 0) == WAIT_OBJECT_0; }
  DWORD ExitCode() const;
  // Asks its windows to close, then kills it if it does not end.
  void Close() const;

private:
  Child(UniqueHandle handle, DWORD id, Clock::time_point started, SystemTicks startedTicks)
      : handle_(std::move(handle)), id_(id), started_(started), startedTicks_(startedTicks) {}

  UniqueHandle handle_;
  DWORD id_ = 0;
  Clock::time_point started_;
  SystemTicks startedTicks_ = 0;
};

// A visible top-level window of the process; with a caption, only one with that caption.
std::optional<HWND> VisibleWindowOf(DWORD processId, const std::wstring& caption = {});
// A visible top-level window of the class, whatever its process.
std::optional<HWND> VisibleWindowOfClass(const std::wstring& className);
// A process that the given one has started. Process ids are soon reused, so a process that names the
// parent's id but is older than the parent is not its child.
std::optional<DWORD> ChildProcessOf(const Child& parent);

// The colour the screen shows at the centre of the window, as a window's painting leaves it there.
COLORREF ScreenColourAtCentre(HWND window);

// Asks every millisecond until the answer is there or the time is up; the moment it came is kept.
template <typename T> struct Sighting {
  T value;
  Clock::time_point at;
};
template <typename Ask>
auto WaitFor(std::chrono::milliseconds timeout, Ask ask)
    -> std::optional<Sighting<typename decltype(ask())::value_type>> {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    if (auto answer = ask()) {
      return Sighting<typename decltype(ask())::value_type>{*answer, Clock::now()};
    }
    ::Sleep(1);
  }
  return std::nullopt;
}

} // namespace startup
