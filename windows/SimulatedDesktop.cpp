// The simulated desktop's windows and its answers as user32's.
#include "windows/SimulatedDesktop.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace windows {

namespace {

// Far from 0, so a handle is never mistaken for an index or for "no window".
constexpr TWindowHandle FirstHandle = 0x10000;

} // namespace

TWindowHandle TSimulatedDesktop::AddWindow(TWindowHandle parent, std::string className, bool visibleStyle,
                                           std::uint32_t processId) {
  if (parent != 0) {
    Existing(parent);
  }
  const TWindowHandle handle = FirstHandle + FWindows.size();
  FWindows.push_back({parent, std::move(className), visibleStyle, processId, true, 1, {}, {}});
  auto& siblings = parent != 0 ? Existing(parent).children : FTopLevel;
  siblings.push_back(handle);
  return handle;
}

void TSimulatedDesktop::Destroy(TWindowHandle window) {
  auto& target = Existing(window);
  target.alive = false;
  for (const TWindowHandle child : target.children) {
    if (Find(child) != nullptr) {
      Destroy(child);
    }
  }
}

void TSimulatedDesktop::SetVisibleStyle(TWindowHandle window, bool visibleStyle) {
  Existing(window).visibleStyle = visibleStyle;
}

void TSimulatedDesktop::VanishAfterQueries(TWindowHandle window, int answered) {
  Existing(window).queriesBeforeVanishing = answered;
}

void TSimulatedDesktop::RepeatReport(TWindowHandle window, int times) {
  Existing(window).reportCount = times;
}

void TSimulatedDesktop::StopReportsAfter(std::size_t reports) {
  FReportsLeft = reports;
}

void TSimulatedDesktop::EnumWindows(TEnumProc Proc, TEnumValue Value) noexcept {
  for (const TWindowHandle window : FTopLevel) {
    if (Find(window) != nullptr && !Report(window, Proc, Value)) {
      return;
    }
  }
}

void TSimulatedDesktop::EnumChildWindows(TWindowHandle Parent, TEnumProc Proc, TEnumValue Value) noexcept {
  if (const TSimWindow* parent = Find(Parent)) {
    ReportDescendants(*parent, Proc, Value);
  }
}

void TSimulatedDesktop::GetClassNameA(TWindowHandle Window, char* Buffer, int Capacity) {
  const TSimWindow* window = Queried(Window);
  if (window == nullptr || Capacity <= 0) {
    return;
  }
  const std::size_t length = std::min(window->className.size(), static_cast<std::size_t>(Capacity - 1));
  std::memcpy(Buffer, window->className.data(), length);
  Buffer[length] = '\0';
}

bool TSimulatedDesktop::IsWindowVisible(TWindowHandle Window) {
  for (const TSimWindow* window = Queried(Window); window != nullptr; window = Find(window->parent)) {
    if (!window->visibleStyle) {
      return false;
    }
    if (window->parent == 0) {
      return true;
    }
  }
  return false;
}

void TSimulatedDesktop::GetWindowThreadProcessId(TWindowHandle Window, std::uint32_t& ProcessId) {
  if (const TSimWindow* window = Queried(Window)) {
    ProcessId = window->processId;
  }
}

TSimulatedDesktop::TSimWindow* TSimulatedDesktop::Find(TWindowHandle window) {
  if (window < FirstHandle || window - FirstHandle >= FWindows.size()) {
    return nullptr;
  }
  TSimWindow& found = FWindows[window - FirstHandle];
  return found.alive ? &found : nullptr;
}

TSimulatedDesktop::TSimWindow& TSimulatedDesktop::Existing(TWindowHandle window) {
  TSimWindow* found = Find(window);
  if (found == nullptr) {
    throw std::invalid_argument("no simulated window with this handle");
  }
  return *found;
}

TSimulatedDesktop::TSimWindow* TSimulatedDesktop::Queried(TWindowHandle window) {
  TSimWindow* found = Find(window);
  if (found == nullptr || !found->queriesBeforeVanishing) {
    return found;
  }
  if (*found->queriesBeforeVanishing == 0) {
    Destroy(window);
    return nullptr;
  }
  --*found->queriesBeforeVanishing;
  return found;
}

bool TSimulatedDesktop::Report(TWindowHandle window, TEnumProc proc, TEnumValue value) noexcept {
  for (int i = 0; i < FWindows[window - FirstHandle].reportCount; ++i) {
    if (FReportsLeft) {
      if (*FReportsLeft == 0) {
        return false;
      }
      --*FReportsLeft;
    }
    if (proc(EnumWindowOf(window), value) == EnumStop) {
      return false;
    }
  }
  return true;
}

bool TSimulatedDesktop::ReportDescendants(const TSimWindow& parent, TEnumProc proc,
                                          TEnumValue value) noexcept {
  for (const TWindowHandle child : parent.children) {
    const TSimWindow* window = Find(child);
    if (window == nullptr) {
      continue;
    }
    if (!Report(child, proc, value) || !ReportDescendants(*window, proc, value)) {
      return false;
    }
  }
  return true;
}

} // namespace windows
