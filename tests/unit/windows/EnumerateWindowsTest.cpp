// Window enumeration on a simulated desktop: records per level in report order, appended or
// synchronised with an earlier list, and the installed desktop's scope.
#include "SnapshotTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace windows;

namespace {

std::vector<TReported> FirstPerHandle(const std::vector<TReported>& reports) {
  std::vector<TReported> result;
  std::set<TWindowHandle> seen;
  for (const TReported& r : reports) {
    if (seen.insert(r.handle).second) {
      result.push_back(r);
    }
  }
  return result;
}

template <class TList> class EnumerateWindowsTest : public SnapshotTest {};

using ListKinds = ::testing::Types<TWinInfoOwningList, TWinInfoPlainList>;
TYPED_TEST_SUITE(EnumerateWindowsTest, ListKinds);

TYPED_TEST(EnumerateWindowsTest, ReportsEachWindowAtTheLevelOfItsEnumerationInReportOrder) {
  const auto& w = *this;
  struct Case {
    std::int32_t maxLevel;
    std::vector<TReported> reports;
  };
  const std::vector<TReported> topLevelOnly = {{w.app, 0}, {w.form, 0}, {w.tool, 0}};
  const Case cases[] = {
      {-5, topLevelOnly},
      {0, topLevelOnly},
      {1,
       {{w.app, 0},
        {w.form, 0},
        {w.panel, 1},
        {w.button, 1},
        {w.glyph, 1},
        {w.hidden, 1},
        {w.orphan, 1},
        {w.tool, 0}}},
      {2,
       {{w.app, 0},
        {w.form, 0},
        {w.panel, 1},
        {w.button, 2},
        {w.glyph, 2},
        {w.button, 1},
        {w.glyph, 2},
        {w.glyph, 1},
        {w.hidden, 1},
        {w.orphan, 2},
        {w.orphan, 1},
        {w.tool, 0}}},
      {3,
       {{w.app, 0},
        {w.form, 0},
        {w.panel, 1},
        {w.button, 2},
        {w.glyph, 3},
        {w.glyph, 2},
        {w.button, 1},
        {w.glyph, 2},
        {w.glyph, 1},
        {w.hidden, 1},
        {w.orphan, 2},
        {w.orphan, 1},
        {w.tool, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("MaxLevel " + std::to_string(c.maxLevel));
    TTestList<TypeParam> appended;
    EnumerateWindows(appended.items, c.maxLevel, true);
    EXPECT_EQ(Reports(appended.items), c.reports);
    EXPECT_EQ(EnumMaxLevel, c.maxLevel);

    TTestList<TypeParam> synchronised;
    EnumerateWindows(synchronised.items, c.maxLevel, false);
    EXPECT_EQ(Reports(synchronised.items), FirstPerHandle(c.reports));
    EXPECT_EQ(TWinInfo::LiveCount(), appended.items.size() + synchronised.items.size());
  }
  EXPECT_FALSE(Enumerating);
  EXPECT_EQ(EnumTempList, nullptr);
}

TYPED_TEST(EnumerateWindowsTest, WindowReportedTwiceGivesTwoRecordsOnlyWhenAppending) {
  this->desktop.RepeatReport(this->panel, 2);
  TTestList<TypeParam> appended;
  EnumerateWindows(appended.items, 0, true);
  EnumerateWindows(appended.items, 1, true);
  const std::vector<TReported> topLevel = {{this->app, 0}, {this->form, 0}, {this->tool, 0}};
  std::vector<TReported> expected = topLevel;
  expected.insert(expected.end(), {{this->app, 0},
                                   {this->form, 0},
                                   {this->panel, 1},
                                   {this->panel, 1},
                                   {this->button, 1},
                                   {this->glyph, 1},
                                   {this->hidden, 1},
                                   {this->orphan, 1},
                                   {this->tool, 0}});
  EXPECT_EQ(Reports(appended.items), expected);

  TTestList<TypeParam> synchronised;
  EnumerateWindows(synchronised.items, 1, false);
  EXPECT_EQ(Reports(synchronised.items), FirstPerHandle(std::vector(expected.begin() + 3, expected.end())));
}

TYPED_TEST(EnumerateWindowsTest, SynchronisingAnEarlierListKeepsSurvivorsWithWhatTheyFetched) {
  TTestList<TypeParam> list;
  EnumerateWindows(list.items, 1, false);
  auto& toolRecord = RecordAt(list.items, 7);
  ASSERT_EQ(toolRecord.Handle(), this->tool);
  EXPECT_FALSE(toolRecord.Visible());
  const auto before = Identities(list.items);

  this->desktop.Destroy(this->hidden);
  this->desktop.SetVisibleStyle(this->tool, true);
  const TWindowHandle late = this->desktop.AddWindow(this->form, "TLate", true, 20);
  EnumerateWindows(list.items, 1, false);

  const std::vector<TReported> expected = {{this->app, 0},    {this->form, 0},  {this->panel, 1},
                                           {this->button, 1}, {this->glyph, 1}, {this->tool, 0},
                                           {late, 1}};
  EXPECT_EQ(Reports(list.items), expected);
  const auto after = Identities(list.items);
  const std::vector<const TWinInfo*> survivors = {before[0], before[1], before[2],
                                                  before[3], before[4], before[7]};
  EXPECT_EQ(std::vector(after.begin(), after.begin() + 6), survivors);
  EXPECT_FALSE(toolRecord.Visible()) << "a fetched value is kept";
  EXPECT_TRUE(toolRecord.QueryVisible());
  EXPECT_EQ(TWinInfo::LiveCount(), list.items.size()) << "unreported and duplicate records are freed";
}

TYPED_TEST(EnumerateWindowsTest, SynchronisingKeepsEarlierDuplicatesOfReportedWindows) {
  TTestList<TypeParam> list;
  EnumerateWindows(list.items, 0, true);
  EnumerateWindows(list.items, 0, true);
  const auto before = Identities(list.items);

  this->desktop.Destroy(this->tool);
  const TWindowHandle late = this->desktop.AddWindow(0, "TLate", true, 40);
  EnumerateWindows(list.items, 0, false);

  const std::vector<TReported> expected = {
      {this->app, 0}, {this->form, 0}, {this->app, 0}, {this->form, 0}, {late, 0}};
  EXPECT_EQ(Reports(list.items), expected);
  const auto after = Identities(list.items);
  EXPECT_EQ(std::vector(after.begin(), after.begin() + 4),
            (std::vector<const TWinInfo*>{before[0], before[1], before[3], before[4]}));
  EXPECT_EQ(TWinInfo::LiveCount(), list.items.size());
}

TYPED_TEST(EnumerateWindowsTest, EmptyReportEmptiesASynchronisedListAndLeavesAnAppendedOne) {
  TTestList<TypeParam> appended;
  TTestList<TypeParam> synchronised;
  EnumerateWindows(appended.items, 1, true);
  EnumerateWindows(synchronised.items, 1, false);
  const auto before = Identities(appended.items);

  this->desktop.Destroy(this->app);
  this->desktop.Destroy(this->form);
  this->desktop.Destroy(this->tool);
  EnumerateWindows(appended.items, 1, true);
  EnumerateWindows(synchronised.items, 1, false);

  EXPECT_EQ(Identities(appended.items), before);
  EXPECT_TRUE(synchronised.items.empty());
  EXPECT_EQ(TWinInfo::LiveCount(), appended.items.size());
}

TYPED_TEST(EnumerateWindowsTest, ReportThatFailsPartwayYieldsTheWindowsReportedBeforeIt) {
  TTestList<TypeParam> list;
  EnumerateWindows(list.items, 1, false);
  ASSERT_EQ(list.items.size(), 8U);

  this->desktop.StopReportsAfter(4);
  EnumerateWindows(list.items, 1, false);
  const std::vector<TReported> firstFour = {
      {this->app, 0}, {this->form, 0}, {this->panel, 1}, {this->button, 1}};
  EXPECT_EQ(Reports(list.items), firstFour);

  EnumerateWindows(list.items, 1, true);
  EXPECT_EQ(Reports(list.items), firstFour) << "a report failing at once appends nothing";
  EnumerateWindows(list.items, 1, false);
  EXPECT_TRUE(list.items.empty()) << "and synchronises to an empty list";
  EXPECT_FALSE(Enumerating);
}

using ModuleStateTest = SnapshotTest;

TEST_F(ModuleStateTest, CallbacksOutsideAnEnumerationAddNothingAndContinue) {
  const std::size_t live = TWinInfo::LiveCount();
  EXPECT_NE(EnumTopLevelProc(EnumWindowOf(app), 0), EnumStop);
  EXPECT_NE(EnumChildProc(EnumWindowOf(panel), 1), EnumStop);
  EXPECT_EQ(TWinInfo::LiveCount(), live);
  EXPECT_EQ(EnumTempList, nullptr);
}

TEST_F(ModuleStateTest, InstalledDesktopServesOnlyWithinItsScope) {
  TSimulatedDesktop other;
  other.AddWindow(0, "TOther", true, 99);
  {
    const TWindowSystemScope inner(other);
    TWinInfoOwningList list;
    EnumerateWindows(list, 1, false);
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0]->WindowClassName(), "TOther");
  }
  TWinInfoOwningList list;
  EnumerateWindows(list, 1, false);
  EXPECT_EQ(list.size(), 8U);
}

#ifndef _WIN32
TEST(DefaultWindowSystem, NativelyIsADesktopWithoutWindows) {
  TWinInfoOwningList list;
  EnumerateWindows(list, 1, false);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(GetWindowProcessId(0x10000), 0U);
}
#endif

} // namespace
