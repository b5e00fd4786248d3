// The window snapshot tests' fixture: a simulated desktop, record lists of either kind, and a check
// that every record is freed.
#pragma once

#include "windows/EnumWinUnit.h"
#include "windows/SimulatedDesktop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

// What a record says about its report: which window, at which level.
struct TReported {
  windows::TWindowHandle handle;
  std::int32_t level;
  bool operator==(const TReported&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TReported& r) {
  return out << "{0x" << std::hex << r.handle << std::dec << ", " << r.level << "}";
}

inline windows::TWinInfo& RecordAt(const windows::TWinInfoOwningList& list, std::size_t i) {
  return *list[i];
}
inline windows::TWinInfo& RecordAt(const windows::TWinInfoPlainList& list, std::size_t i) {
  return *list[i];
}

template <class TList> std::vector<TReported> Reports(const TList& list) {
  std::vector<TReported> result;
  for (std::size_t i = 0; i < list.size(); ++i) {
    result.push_back({RecordAt(list, i).Handle(), RecordAt(list, i).Level()});
  }
  return result;
}

template <class TList> std::vector<const windows::TWinInfo*> Identities(const TList& list) {
  std::vector<const windows::TWinInfo*> result;
  for (std::size_t i = 0; i < list.size(); ++i) {
    result.push_back(&RecordAt(list, i));
  }
  return result;
}

// A record list of either kind that frees what it holds at the end of a test, as its owner would.
template <class TList> struct TTestList {
  TList items;
  TTestList() = default;
  TTestList(const TTestList&) = delete;
  TTestList& operator=(const TTestList&) = delete;
  ~TTestList() {
    if constexpr (std::is_same_v<TList, windows::TWinInfoPlainList>) {
      for (windows::TWinInfo* record : items) {
        std::unique_ptr<windows::TWinInfo> freed(record);
      }
    }
  }
};

// The desktop most tests use, installed for the test's lifetime:
//
//   app        top-level, visible, process 10, "TApplication"
//   form       top-level, visible, process 20, "TMainForm"
//     panel      child, visible
//       button     grandchild, visible
//         glyph      great-grandchild, visible
//     hidden     child, hidden
//       orphan     grandchild with the visible style under the hidden child
//   tool       top-level, hidden, process 30
//
// Each test also checks that every record it made was freed.
class SnapshotTest : public ::testing::Test {
protected:
  void SetUp() override { FLiveAtStart = windows::TWinInfo::LiveCount(); }
  void TearDown() override {
    EXPECT_EQ(windows::TWinInfo::LiveCount(), FLiveAtStart) << "records leaked or freed twice";
  }

  windows::TSimulatedDesktop desktop;
  const windows::TWindowHandle app = desktop.AddWindow(0, "TApplication", true, 10);
  const windows::TWindowHandle form = desktop.AddWindow(0, "TMainForm", true, 20);
  const windows::TWindowHandle panel = desktop.AddWindow(form, "TPanel", true, 20);
  const windows::TWindowHandle button = desktop.AddWindow(panel, "TButton", true, 20);
  const windows::TWindowHandle glyph = desktop.AddWindow(button, "TGlyph", true, 20);
  const windows::TWindowHandle hidden = desktop.AddWindow(form, "THiddenPanel", false, 20);
  const windows::TWindowHandle orphan = desktop.AddWindow(hidden, "TEdit", true, 20);
  const windows::TWindowHandle tool = desktop.AddWindow(0, "TToolWindow", false, 30);
  const windows::TWindowSystemScope scope{desktop};

private:
  std::size_t FLiveAtStart = 0;
};
