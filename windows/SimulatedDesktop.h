// A scriptable desktop for tests of the window snapshot.
#pragma once

#include "windows/WindowSystem.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace windows {

// A scriptable desktop for tests: a tree of windows, each with a class name, a visible style and the
// process that owns it. It reports windows as user32 does: top-level windows in the order they were
// added, descendants depth first, each window before its own descendants; a destroyed window is
// skipped and its queries answer as for a window that no longer exists. The callbacks are called in
// the window system's own form, so exceptions that escape them end the program, as they would in
// user32. See windows/WindowSystem.h for installing it.
class TSimulatedDesktop final : public TWindowSystem {
public:
  // Adds a window as the last child of parent, or as the last top-level window when parent is 0.
  TWindowHandle AddWindow(TWindowHandle parent, std::string className, bool visibleStyle,
                          std::uint32_t processId);
  // Destroys the window and all its descendants.
  void Destroy(TWindowHandle window);
  void SetVisibleStyle(TWindowHandle window, bool visibleStyle);
  // The window answers this many more queries (class name, visibility, process) and is destroyed
  // before the next one: 0 makes it vanish between being reported and being first queried.
  void VanishAfterQueries(TWindowHandle window, int answered);
  // Every enumeration that reaches the window reports it this many times in a row.
  void RepeatReport(TWindowHandle window, int times);
  // After this many further reports, counted over all enumerations, every enumeration ends early as
  // if it had failed.
  void StopReportsAfter(std::size_t reports);

  void EnumWindows(TEnumProc Proc, TEnumValue Value) noexcept override;
  void EnumChildWindows(TWindowHandle Parent, TEnumProc Proc, TEnumValue Value) noexcept override;
  void GetClassNameA(TWindowHandle Window, char* Buffer, int Capacity) override;
  bool IsWindowVisible(TWindowHandle Window) override;
  void GetWindowThreadProcessId(TWindowHandle Window, std::uint32_t& ProcessId) override;

private:
  struct TSimWindow {
    TWindowHandle parent;
    std::string className;
    bool visibleStyle;
    std::uint32_t processId;
    bool alive = true;
    int reportCount = 1;
    std::optional<int> queriesBeforeVanishing;
    std::vector<TWindowHandle> children;
  };

  // Null for a handle that was never handed out or whose window is destroyed.
  TSimWindow* Find(TWindowHandle window);
  TSimWindow& Existing(TWindowHandle window);
  // Find for a query, which may be the one the window vanishes before.
  TSimWindow* Queried(TWindowHandle window);
  // False once the enumeration must end.
  bool Report(TWindowHandle window, TEnumProc proc, TEnumValue value) noexcept;
  bool ReportDescendants(const TSimWindow& parent, TEnumProc proc, TEnumValue value) noexcept;

  std::vector<TSimWindow> FWindows;
  std::vector<TWindowHandle> FTopLevel;
  std::optional<std::size_t> FReportsLeft;
};

} // namespace windows
