#include "launcher/watch/SplashWatch.h"

#include <algorithm>

namespace launcher::watch {

namespace {

constexpr std::uint64_t kMillisecondsPerMinute = 60'000;
constexpr std::int64_t kAgeLimitMinutes = 4;
constexpr std::int32_t kSnapshotDepth = 1;

// Resets the busy flag however the scan ends.
class TBusyScope {
public:
  explicit TBusyScope(bool& busy) : FBusy(busy) { FBusy = true; }
  ~TBusyScope() { FBusy = false; }
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

private:
  bool& FBusy;
};

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameClassName(std::string_view className, std::string_view upperName) {
  if (className.size() != upperName.size()) {
    return false;
  }
  for (std::size_t i = 0; i < className.size(); ++i) {
    if (UpperAscii(className[i]) != upperName[i]) {
      return false;
    }
  }
  return true;
}

} // namespace

std::int64_t AgeInMinutes(std::uint64_t nowMs, std::uint64_t startMs) {
  return nowMs < startMs ? 0 : static_cast<std::int64_t>((nowMs - startMs) / kMillisecondsPerMinute);
}

bool AgeLimitReached(std::uint64_t nowMs, std::uint64_t startMs) {
  return AgeInMinutes(nowMs, startMs) > kAgeLimitMinutes;
}

bool IsApplicationWindowClass(std::string_view className) {
  return SameClassName(className, "TAPPLICATION");
}

bool IsConsoleWindowClass(std::string_view className) {
  return SameClassName(className, "CONSOLEWINDOWCLASS") || SameClassName(className, "PSEUDOCONSOLEWINDOW") ||
         SameClassName(className, "WINECONSOLECLASS");
}

bool IsTargetWindow(TWinInfo& info, const TWatchedProcesses& watched) {
  if (!watched.Includes(info.ProcessId()) || !info.Visible()) {
    return false;
  }
  const std::string& className = info.WindowClassName();
  return !IsApplicationWindowClass(className) && !IsConsoleWindowClass(className);
}

namespace {

// Closes once for every window of the snapshot that counts, each window's process asked of as given.
template <typename TAsk>
void ScanWindows(TWatchedProcesses& watched, TAsk askedOf, const std::function<void()>& closeForm) {
  TWinInfoOwningList list;
  EnumerateWindows(list, kSnapshotDepth, false);
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (askedOf(list[i]->ProcessId()) && IsTargetWindow(*list[i], watched)) {
      closeForm();
    }
  }
}

} // namespace

void WatchCheck(TWatchedProcesses& watched, bool& busy, const std::function<void()>& closeForm) {
  if (busy) {
    return;
  }
  const TBusyScope busyScope(busy);
  if (!watched.Follow()) {
    closeForm();
  }
  ScanWindows(
      watched, [](std::uint32_t) { return true; }, closeForm);
}

void WatchWindowsShown(TWatchedProcesses& watched, bool& busy, const std::function<void()>& closeForm) {
  if (busy) {
    return;
  }
  const TBusyScope busyScope(busy);
  // Most windows are other programs': each of their processes is asked of once.
  std::vector<std::uint32_t> strangers;
  ScanWindows(
      watched,
      [&](std::uint32_t processId) {
        if (std::ranges::find(strangers, processId) != strangers.end()) {
          return false;
        }
        if (watched.Recognises(processId)) {
          return true;
        }
        strangers.push_back(processId);
        return false;
      },
      closeForm);
}

void WatchWindows(std::vector<TWindowHandle>& windows, TWatchedProcesses& watched,
                  const std::function<void()>& closeForm) {
  std::erase_if(windows, [&](TWindowHandle window) {
    TWinInfo info(window, 0);
    if (info.ProcessId() == 0) {
      return true;
    }
    if (IsTargetWindow(info, watched)) {
      closeForm();
      return true;
    }
    return false;
  });
}

void RememberWindow(std::vector<TWindowHandle>& windows, TWindowHandle window, std::size_t most) {
  if (most == 0 || std::ranges::find(windows, window) != windows.end()) {
    return;
  }
  if (windows.size() >= most) {
    windows.erase(windows.begin(), windows.end() - static_cast<std::ptrdiff_t>(most - 1));
  }
  windows.push_back(window);
}

void WatchTick(std::uint64_t nowMs, std::uint64_t startMs, TWatchedProcesses& watched, bool& busy,
               const std::function<void()>& closeForm) {
  if (AgeLimitReached(nowMs, startMs)) {
    closeForm();
  }
  WatchCheck(watched, busy, closeForm);
}

} // namespace launcher::watch
