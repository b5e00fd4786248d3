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
  TWindowHandle handle;
  std::int32_t level;
  bool operator==(const TReported&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TReported& r) {
  return out << "{0x" << std::hex << r.handle << std::dec << ", " << r.level << "}";
}

inline TWinInfo& RecordAt(const TWinInfoOwningList& list, std::size_t i) {
  return *list[i];
}
inline TWinInfo& RecordAt(const TWinInfoPlainList& list, std::size_t i) {
  return *list[i];
}

template <class TList> std::vector<TReported> Reports(const TList& list) {
  std::vector<TReported> result;
  for (std::size_t i = 0; i < list.size(); ++i) {
    result.push_back({RecordAt(list, i).Handle(), RecordAt(list, i).Level()});
  }
  return result;
}

template <class TList> std::vector<const TWinInfo*> Identities(const TList& list) {
  std::vector<const TWinInfo*> result;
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
    if constexpr (std::is_same_v<TList, TWinInfoPlainList>) {
      for (TWinInfo* record : items) {
        std::unique_ptr<TWinInfo> freed(record);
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
  void SetUp() override { FLiveAtStart = TWinInfo::LiveCount(); }
  void TearDown() override {
    EXPECT_EQ(TWinInfo::LiveCount(), FLiveAtStart) << "records leaked or freed twice";
  }

  TSimulatedDesktop desktop;
  const TWindowHandle app = desktop.AddWindow(0, "TApplication", true, 10);
  const TWindowHandle form = desktop.AddWindow(0, "TMainForm", true, 20);
  const TWindowHandle panel = desktop.AddWindow(form, "TPanel", true, 20);
  const TWindowHandle button = desktop.AddWindow(panel, "TButton", true, 20);
  const TWindowHandle glyph = desktop.AddWindow(button, "TGlyph", true, 20);
  const TWindowHandle hidden = desktop.AddWindow(form, "THiddenPanel", false, 20);
  const TWindowHandle orphan = desktop.AddWindow(hidden, "TEdit", true, 20);
  const TWindowHandle tool = desktop.AddWindow(0, "TToolWindow", false, 30);
  const TWindowSystemScope scope{desktop};

private:
  std::size_t FLiveAtStart = 0;
};
