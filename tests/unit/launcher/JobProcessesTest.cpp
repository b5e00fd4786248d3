#include "launcher/JobProcesses.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A job whose members the test sets, counting the questions asked of it.
class TScriptedJob final : public TJobMembers {
public:
  std::vector<std::uint32_t> ProcessIds() const override {
    ++asked;
    return ids;
  }
  std::vector<std::uint32_t> ids;
  mutable int asked = 0;
};

TEST(JobProcesses, IncludesTheMembersOfTheLastLookAndFollowsWhileAnyRuns) {
  TScriptedJob job;
  job.ids = {4100, 12, 977};
  TJobProcesses processes(job);
  EXPECT_FALSE(processes.Includes(12)) << "included before the first look";
  ASSERT_TRUE(processes.Follow());
  for (const std::uint32_t id : {4100u, 12u, 977u}) {
    EXPECT_TRUE(processes.Includes(id)) << id;
  }
  EXPECT_FALSE(processes.Includes(13));

  // The target has ended; what it started runs on.
  job.ids = {977, 5000};
  ASSERT_TRUE(processes.Follow());
  EXPECT_FALSE(processes.Includes(4100));
  EXPECT_TRUE(processes.Includes(5000));

  job.ids.clear();
  EXPECT_FALSE(processes.Follow());
  EXPECT_FALSE(processes.Includes(977));
}

TEST(JobProcesses, RecognisesAProcessThatJoinedSinceTheLastLookAskingTheJobOnlyOnAMiss) {
  TScriptedJob job;
  job.ids = {12};
  TJobProcesses processes(job);
  processes.Follow();
  job.asked = 0;
  EXPECT_TRUE(processes.Recognises(12));
  EXPECT_EQ(job.asked, 0);

  job.ids = {12, 30};
  EXPECT_TRUE(processes.Recognises(30));
  EXPECT_FALSE(processes.Recognises(31));
  EXPECT_EQ(job.asked, 2);
}

} // namespace
