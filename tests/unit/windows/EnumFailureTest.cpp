// Memory running out anywhere in a window enumeration leaves every record owned exactly once.
#include "FailingAllocator.h"
#include "SnapshotTestSupport.h"

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>

using namespace windows;

namespace {

template <class TList> class EnumFailureTest : public SnapshotTest {
protected:
  void TearDown() override {
    DisarmAllocationFailure();
    SnapshotTest::TearDown();
  }
};

using ListKinds = ::testing::Types<TWinInfoOwningList, TWinInfoPlainList>;
TYPED_TEST_SUITE(EnumFailureTest, ListKinds);

// Memory runs out at each allocation of the call in turn, with records nested two levels deep, until
// the call needs no more allocations than it is allowed.
TYPED_TEST(EnumFailureTest, MemoryExhaustedAnywhereInACallLeavesEveryRecordOwnedOnce) {
  for (const bool appendAll : {false, true}) {
    for (const bool earlierRecords : {false, true}) {
      SCOPED_TRACE(std::string(appendAll ? "appending" : "synchronising") +
                   (earlierRecords ? " into a list of an earlier call" : " into an empty list"));
      TTestList<TypeParam> expected;
      if (earlierRecords) {
        EnumerateWindows(expected.items, 0, true);
      }
      EnumerateWindows(expected.items, 2, appendAll);

      std::size_t failures = 0;
      for (std::size_t allowed = 0;; ++allowed) {
        TTestList<TypeParam> list;
        if (earlierRecords) {
          EnumerateWindows(list.items, 0, true);
        }
        const auto earlier = Identities(list.items);

        bool failed = false;
        FailAllocationAfter(allowed);
        try {
          EnumerateWindows(list.items, 2, appendAll);
        } catch (const std::bad_alloc&) {
          failed = true;
        }
        const bool fired = AllocationFailureFired();
        DisarmAllocationFailure();

        SCOPED_TRACE("allocations allowed: " + std::to_string(allowed));
        EXPECT_EQ(failed, fired) << "the failure reaches the caller";
        EXPECT_FALSE(Enumerating);
        EXPECT_EQ(EnumTempList, nullptr);
        const auto now = Identities(list.items);
        EXPECT_EQ(std::set(now.begin(), now.end()).size(), now.size()) << "a record listed twice";
        EXPECT_EQ(TWinInfo::LiveCount(), list.items.size() + expected.items.size())
            << "records alive beside those listed";
        EXPECT_EQ(std::vector(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(earlier.size())),
                  earlier);
        if (!failed) {
          EXPECT_EQ(Reports(list.items), Reports(expected.items));
          break;
        }
        ++failures;
      }
      EXPECT_GE(failures, 12U) << "each of the 12 records reported failed to be made once";
    }
  }
}

} // namespace
