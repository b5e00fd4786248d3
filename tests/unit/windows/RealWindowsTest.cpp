// Snapshots of real windows: levels, class names, visibility and process, and a window destroyed
// after the snapshot.
#include "windows/EnumWinUnit.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

using namespace windows;

namespace {

class TWindowClass {
public:
  explicit TWindowClass(std::string name) : FName(std::move(name)) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = FName.c_str();
    if (::RegisterClassA(&windowClass) == 0) {
      throw std::runtime_error("cannot register window class " + FName);
    }
  }
  ~TWindowClass() { ::UnregisterClassA(FName.c_str(), ::GetModuleHandleA(nullptr)); }
  TWindowClass(const TWindowClass&) = delete;
  TWindowClass& operator=(const TWindowClass&) = delete;

  const std::string& Name() const { return FName; }

private:
  std::string FName;
};

struct TWindowDestroyer {
  void operator()(HWND window) const { ::DestroyWindow(window); }
};
using TWindow = std::unique_ptr<std::remove_pointer_t<HWND>, TWindowDestroyer>;

// Children are destroyed with their parent, so only the top-level window is held.
HWND CreateWindowOf(const TWindowClass& windowClass, DWORD style, HWND parent) {
  HWND window = ::CreateWindowExA(0, windowClass.Name().c_str(), "", style, 0, 0, 120, 80, parent, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
  if (window == nullptr) {
    throw std::runtime_error("cannot create a window of class " + windowClass.Name());
  }
  return window;
}

// A top-level window with a visible child, a hidden child and, under the hidden child, a grandchild
// that carries the visible style; the hidden child's class name is longer than a record keeps.
class RealWindowsTest : public ::testing::Test {
protected:
  const std::string suffix = std::to_string(::GetCurrentProcessId());
  const TWindowClass topClass{"SnapshotTop" + suffix};
  const TWindowClass childClass{"SnapshotChild" + suffix};
  const TWindowClass longClass{std::string(90, 'L') + suffix};
  const TWindowClass grandchildClass{"SnapshotGrandchild" + suffix};
  const TWindow top{CreateWindowOf(topClass, WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr)};
  const HWND visibleChild = CreateWindowOf(childClass, WS_CHILD | WS_VISIBLE, top.get());
  const HWND hiddenChild = CreateWindowOf(longClass, WS_CHILD, top.get());
  const HWND grandchild = CreateWindowOf(grandchildClass, WS_CHILD | WS_VISIBLE, hiddenChild);
};

TEST_F(RealWindowsTest, SnapshotReportsLevelsClassNamesVisibilityAndProcess) {
  TWinInfoOwningList list;
  EnumerateWindows(list, 1, false);

  struct Case {
    HWND window;
    std::int32_t level;
    std::string className;
    bool visible;
  };
  const Case cases[] = {
      {top.get(), 0, topClass.Name(), true},
      {visibleChild, 1, childClass.Name(), true},
      {hiddenChild, 1, longClass.Name().substr(0, 79), false},
      {grandchild, 1, grandchildClass.Name(), false},
  };
  const std::int32_t topIndex = IndexOfWindow(HandleOf(top.get()), list);
  ASSERT_NE(topIndex, -1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    const std::int32_t index = IndexOfWindow(HandleOf(c.window), list);
    ASSERT_NE(index, -1);
    EXPECT_LE(index - topIndex, 3) << "descendants follow their top-level window directly";
    TWinInfo& record = *list[static_cast<std::size_t>(index)];
    EXPECT_EQ(record.Level(), c.level);
    EXPECT_EQ(record.WindowClassName(), c.className);
    EXPECT_EQ(record.Visible(), c.visible);
    EXPECT_EQ(record.ProcessId(), ::GetCurrentProcessId());
  }
  EXPECT_EQ(IndexOfWindow(HandleOf(grandchild), list), IndexOfWindow(HandleOf(hiddenChild), list) + 1);
}

TEST_F(RealWindowsTest, DeeperLevelsReportAGrandchildOncePerAncestorBelowMaxLevel) {
  for (const std::int32_t maxLevel : {0, 1, 2}) {
    SCOPED_TRACE("MaxLevel " + std::to_string(maxLevel));
    TWinInfoOwningList list;
    EnumerateWindows(list, maxLevel, true);
    std::vector<std::int32_t> grandchildLevels;
    for (const auto& record : list) {
      if (record->Handle() == HandleOf(grandchild)) {
        grandchildLevels.push_back(record->Level());
      }
    }
    const std::vector<std::vector<std::int32_t>> expected = {{}, {1}, {2, 1}};
    EXPECT_EQ(grandchildLevels, expected[static_cast<std::size_t>(maxLevel)]);
  }
}

TEST_F(RealWindowsTest, WindowDestroyedAfterTheSnapshotReadsAsGoneUnlessAlreadyRead) {
  TWinInfoOwningList list;
  EnumerateWindows(list, 1, false);
  TWinInfo& child = *list.at(static_cast<std::size_t>(IndexOfWindow(HandleOf(visibleChild), list)));
  TWinInfo& topRecord = *list.at(static_cast<std::size_t>(IndexOfWindow(HandleOf(top.get()), list)));
  EXPECT_TRUE(topRecord.Visible());

  ::DestroyWindow(visibleChild);
  EXPECT_EQ(child.WindowClassName(), "");
  EXPECT_FALSE(child.Visible());
  EXPECT_EQ(child.ProcessId(), 0U);
  EXPECT_EQ(GetWindowProcessId(HandleOf(visibleChild)), 0U);

  ::ShowWindow(top.get(), SW_HIDE);
  EXPECT_TRUE(topRecord.Visible()) << "read before the window was hidden";
  EXPECT_FALSE(topRecord.QueryVisible());

  EnumerateWindows(list, 1, false);
  EXPECT_EQ(IndexOfWindow(HandleOf(visibleChild), list), -1);
}

} // namespace
