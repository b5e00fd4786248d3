// The watch's rules and its looks: the age limit, the window rule, the snapshot, windows told.
#include "launcher/watch/SplashWatch.h"

#include <algorithm>

namespace launcher::watch {

namespace {

constexpr std::uint64_t kMillisecondsPerSecond = 1'000;
constexpr std::int32_t kSnapshotDepth = 1;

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

bool AgeLimitReached(std::uint64_t nowMs, std::uint64_t startMs, std::uint32_t limitSeconds) {
  return nowMs >= startMs && nowMs - startMs >= limitSeconds * kMillisecondsPerSecond;
}

bool IsApplicationWindowClass(std::string_view className) {
  return SameClassName(className, "TAPPLICATION");
}

bool IsConsoleWindowClass(std::string_view className) {
  return SameClassName(className, "CONSOLEWINDOWCLASS") || SameClassName(className, "PSEUDOCONSOLEWINDOW") ||
         SameClassName(className, "WINECONSOLECLASS");
}

bool IsTargetWindow(windows::TWinInfo& info, const TWatchedProcesses& watched) {
  if (!watched.Includes(info.ProcessId()) || !info.Visible()) {
    return false;
  }
  const std::string& className = info.WindowClassName();
  return !IsApplicationWindowClass(className) && !IsConsoleWindowClass(className);
}

void RememberWindow(std::vector<windows::TWindowHandle>& windows, windows::TWindowHandle window,
                    std::size_t most) {
  if (most == 0 || std::ranges::find(windows, window) != windows.end()) {
    return;
  }
  if (windows.size() >= most) {
    windows.erase(windows.begin(), windows.end() - static_cast<std::ptrdiff_t>(most - 1));
  }
  windows.push_back(window);
}

class TSplashWatch::TBusyScope {
public:
  explicit TBusyScope(bool& busy) : FBusy(busy) { FBusy = true; }
  ~TBusyScope() { FBusy = false; }
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

private:
  bool& FBusy;
};

TSplashWatch::TSplashWatch(std::unique_ptr<TWatchedProcesses> processes, TSplashWatchListener& listener,
                           bool windowsEndSplash)
    : FProcesses(std::move(processes)), FListener(listener), FWindowsEndSplash(windowsEndSplash) {}

template <typename TAsk> void TSplashWatch::ScanWindows(TAsk askedOf) {
  if (!FWindowsEndSplash) {
    return;
  }
  windows::TWinInfoOwningList list;
  windows::EnumerateWindows(list, kSnapshotDepth, false);
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (askedOf(list[i]->ProcessId()) && IsTargetWindow(*list[i], *FProcesses)) {
      FListener.SplashDone();
    }
  }
}

void TSplashWatch::LookAtWindowsShown() {
  if (FBusy) {
    return;
  }
  const TBusyScope busyScope(FBusy);
  // Most windows are other programs': each of their processes is asked of once.
  std::vector<std::uint32_t> strangers;
  ScanWindows([&](std::uint32_t processId) {
    if (std::ranges::find(strangers, processId) != strangers.end()) {
      return false;
    }
    if (FProcesses->Recognises(processId)) {
      return true;
    }
    strangers.push_back(processId);
    return false;
  });
}

bool TSplashWatch::WindowsTold(std::span<const windows::TWindowHandle> windows, std::uint64_t nowMs) {
  if (!FWindowsEndSplash) {
    return false;
  }
  // Asked of once each where several are told at once; a single window event allocates nothing.
  std::vector<std::uint32_t> strangers;
  bool told = false;
  for (const windows::TWindowHandle window : windows) {
    const std::uint32_t processId = windows::GetWindowProcessId(window);
    if (std::ranges::find(strangers, processId) != strangers.end()) {
      continue;
    }
    if (!FProcesses->Recognises(processId)) {
      if (windows.size() > 1) {
        strangers.push_back(processId);
      }
      continue;
    }
    RememberWindow(FWindowsLookedAt, window, kMostWindowsLookedAt);
    told = true;
  }
  if (!told) {
    return !FWindowsLookedAt.empty();
  }
  FBurstEnd = nowMs + kBurstMs;
  return LookAtWindowsTold(nowMs);
}

bool TSplashWatch::LookAgain(std::uint64_t nowMs) {
  return LookAtWindowsTold(nowMs);
}

bool TSplashWatch::LookAtWindowsTold(std::uint64_t nowMs) {
  std::erase_if(FWindowsLookedAt, [&](windows::TWindowHandle window) {
    windows::TWinInfo info(window, 0);
    if (info.ProcessId() == 0) {
      return true;
    }
    if (IsTargetWindow(info, *FProcesses)) {
      FListener.SplashDone();
      return true;
    }
    return false;
  });
  if (nowMs >= FBurstEnd) {
    FWindowsLookedAt.clear();
  }
  return !FWindowsLookedAt.empty();
}

void TSplashWatch::Check() {
  if (FBusy) {
    return;
  }
  const TBusyScope busyScope(FBusy);
  if (!FProcesses->Follow()) {
    FListener.SplashDone();
  }
  ScanWindows([](std::uint32_t) { return true; });
}

void TSplashWatch::Tick(std::uint64_t nowMs, std::uint64_t startMs, std::uint32_t limitSeconds) {
  if (AgeLimitReached(nowMs, startMs, limitSeconds)) {
    FListener.SplashDone();
  }
  Check();
}

} // namespace launcher::watch
