// The worker that reads the splash picture while the window is made: the result comes to the caller
// from another thread, the error too (as its own type, raised where the result is taken), and the
// thread is joined on every path, taken or not, moved or not.
#include "platform/win32/BackgroundTask.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

using platform::TBackgroundTask;

// Long enough that a thread left running would still be running when the test looks.
constexpr DWORD kWorkMs = 100;

TEST(BackgroundTask, TakeGivesTheResultComputedOnAnotherThread) {
  const DWORD caller = ::GetCurrentThreadId();
  TBackgroundTask<std::pair<std::string, DWORD>> task([] {
    ::Sleep(kWorkMs);
    return std::pair{std::string("picture"), ::GetCurrentThreadId()};
  });
  const auto [result, worker] = task.Take();
  EXPECT_EQ(result, "picture");
  EXPECT_NE(worker, caller);
}

TEST(BackgroundTask, TakeRaisesTheErrorOfTheWorkAsItsOwnType) {
  TBackgroundTask<int> task([]() -> int {
    ::Sleep(kWorkMs);
    throw platform::EPictureError("The picture \"splash.png\" is not a valid PNG image");
  });
  try {
    task.Take();
    ADD_FAILURE() << "no error raised";
  } catch (const platform::EPictureError& error) {
    EXPECT_STREQ(error.what(), "The picture \"splash.png\" is not a valid PNG image");
  }
}

TEST(BackgroundTask, ResultsThatOnlyMoveAreHandedOver) {
  TBackgroundTask<std::optional<std::unique_ptr<int>>> task(
      [] { return std::optional(std::make_unique<int>(7)); });
  const std::optional<std::unique_ptr<int>> result = task.Take();
  ASSERT_TRUE(result && *result);
  EXPECT_EQ(**result, 7);
}

TEST(BackgroundTask, AMovedTaskStillDelivers) {
  TBackgroundTask<int> first([] {
    ::Sleep(kWorkMs);
    return 42;
  });
  TBackgroundTask<int> moved(std::move(first));
  EXPECT_EQ(moved.Take(), 42);
}

struct Untaken {
  const char* name;
  bool throws;
  bool moved;
};

TEST(BackgroundTask, ATaskNeverTakenIsJoinedWhenItGoes) {
  const Untaken cases[] = {{"result", false, false}, {"error", true, false}, {"result, moved", false, true}};
  for (const Untaken& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> finished = false;
    {
      const auto work = [&finished, throws = c.throws]() -> int {
        ::Sleep(kWorkMs);
        finished = true;
        if (throws) {
          throw platform::EPictureError("broken");
        }
        return 1;
      };
      TBackgroundTask<int> task(work);
      if (c.moved) {
        TBackgroundTask<int> owner(std::move(task));
      }
    }
    EXPECT_TRUE(finished) << "the thread was still running when its task went";
  }
}

} // namespace
