// The end of the program's start, begun at the launcher's entry, reaches the form once, however the
// start's end and the form's asking fall.
#include "launcher/start/StartTold.h"

#include "TestThread.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace launcher::start;

namespace {

TEST(StartTold, TellsOnceWhetherTheStartEndsBeforeTheAskOrAfter) {
  {
    TStartTold told;
    int tells = 0;
    told.Done();
    told.TellTo([&] { ++tells; });
    EXPECT_EQ(tells, 1) << "ended before the ask";
  }
  {
    TStartTold told;
    int tells = 0;
    told.TellTo([&] { ++tells; });
    EXPECT_EQ(tells, 0) << "told before the start ended";
    told.Done();
    EXPECT_EQ(tells, 1) << "asked before the end";
  }
}

TEST(StartTold, TellsOnceWhenTheEndAndTheAskRace) {
  for (int round = 0; round < 500; ++round) {
    TStartTold told;
    std::atomic<int> tells = 0;
    test::TTestThread start([&] { told.Done(); });
    told.TellTo([&] { ++tells; });
    start.Join();
    ASSERT_EQ(tells.load(), 1) << "round " << round;
  }
}

} // namespace
