// A window's record: its class name cut to 79 characters, properties fetched once and kept, and
// windows gone before they are read.
#include "SnapshotTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace windows;

namespace {

using WinInfoTest = SnapshotTest;

TEST_F(WinInfoTest, ClassNameIsCutTo79Characters) {
  for (const std::size_t length : {0U, 1U, 78U, 79U, 80U, 81U, 255U}) {
    SCOPED_TRACE("class name of " + std::to_string(length) + " characters");
    std::string name;
    for (std::size_t i = 0; i < length; ++i) {
      name.push_back(static_cast<char>('A' + i % 26));
    }
    TWinInfo record(desktop.AddWindow(0, name, true, 1), 0);
    EXPECT_EQ(record.WindowClassName(), name.substr(0, 79));
    EXPECT_EQ(record.QueryWindowClassName(), name.substr(0, 79));
  }
}

TEST_F(WinInfoTest, PropertiesAreThoseOfTheWindowAndItsAncestors) {
  struct Case {
    TWindowHandle window;
    std::string className;
    bool visible;
    std::uint32_t processId;
  };
  const Case cases[] = {
      {app, "TApplication", true, 10}, {glyph, "TGlyph", true, 20},      {hidden, "THiddenPanel", false, 20},
      {orphan, "TEdit", false, 20},    {tool, "TToolWindow", false, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    TWinInfo record(c.window, 5);
    EXPECT_EQ(record.Handle(), c.window);
    EXPECT_EQ(record.Level(), 5);
    EXPECT_EQ(record.WindowClassName(), c.className);
    EXPECT_EQ(record.Visible(), c.visible);
    EXPECT_EQ(record.ProcessId(), c.processId);
    EXPECT_EQ(GetWindowProcessId(c.window), c.processId);
  }
}

TEST_F(WinInfoTest, EachPropertyIsFetchedOnceAndKeptAfterTheWindowIsGone) {
  TWinInfo record(tool, 0);
  EXPECT_FALSE(record.Visible());
  EXPECT_EQ(record.ProcessId(), 30U);

  desktop.SetVisibleStyle(tool, true);
  EXPECT_FALSE(record.Visible());
  EXPECT_TRUE(record.QueryVisible());

  desktop.Destroy(tool);
  EXPECT_FALSE(record.Visible());
  EXPECT_EQ(record.ProcessId(), 30U);
  EXPECT_EQ(record.QueryProcessId(), 0U);
  EXPECT_EQ(record.WindowClassName(), "") << "first read after the window is gone";
}

TEST_F(WinInfoTest, WindowVanishingBetweenQueriesReadsAsGoneFromThatQueryOn) {
  struct Case {
    int answered;
    std::uint32_t processId;
    bool visible;
    std::string className;
  };
  // Read in the watch tick's order: process, visibility, class name.
  const Case cases[] = {{0, 0, false, ""}, {1, 20, false, ""}, {2, 20, true, ""}, {3, 20, true, "TLate"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("vanishing after " + std::to_string(c.answered) + " queries");
    const TWindowHandle window = desktop.AddWindow(form, "TLate", true, 20);
    desktop.VanishAfterQueries(window, c.answered);
    TWinInfo record(window, 1);
    EXPECT_EQ(record.ProcessId(), c.processId);
    EXPECT_EQ(record.Visible(), c.visible);
    EXPECT_EQ(record.WindowClassName(), c.className);
    EXPECT_EQ(GetWindowProcessId(window), 0U);
  }
}

TEST_F(WinInfoTest, WindowsGoneBetweenSnapshotAndReadReadAsNothing) {
  TWinInfoOwningList list;
  EnumerateWindows(list, 1, false);
  ASSERT_EQ(list.size(), 8U);
  desktop.Destroy(form);

  for (const auto& record : list) {
    SCOPED_TRACE(record->Handle());
    const bool gone = record->Handle() != app && record->Handle() != tool;
    EXPECT_EQ(record->ProcessId() == 0, gone);
    EXPECT_EQ(record->WindowClassName().empty(), gone);
    if (gone) {
      EXPECT_FALSE(record->Visible());
    }
  }
  EXPECT_EQ(GetWindowProcessId(form), 0U);
  EXPECT_EQ(GetWindowProcessId(0), 0U);
}

TEST_F(WinInfoTest, IndexOfWindowFindsTheFirstRecordOfTheHandle) {
  TWinInfoOwningList owning;
  TTestList<TWinInfoPlainList> plain;
  EXPECT_EQ(IndexOfWindow(app, owning), -1);
  EXPECT_EQ(IndexOfWindow(app, plain.items), -1);

  for (const TWindowHandle window : {form, app, form}) {
    owning.push_back(std::make_unique<TWinInfo>(window, 0));
    plain.items.push_back(std::make_unique<TWinInfo>(window, 0).release());
  }
  const std::pair<TWindowHandle, std::int32_t> cases[] = {{form, 0}, {app, 1}, {tool, -1}, {0, -1}};
  for (const auto& [window, index] : cases) {
    EXPECT_EQ(IndexOfWindow(window, owning), index);
    EXPECT_EQ(IndexOfWindow(window, plain.items), index);
  }
}

} // namespace
