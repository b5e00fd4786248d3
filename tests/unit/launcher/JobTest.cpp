// The job the target is started in, on the system itself: a process put in it before it runs belongs
// to it, and the launcher learns of the job's emptying from a thread that waits at the highest level.
// Wine ignores thread priorities, so the levels asked for are recorded through the seam.
#include "platform/win32/Job.h"
#include "launcher/watch/JobEndWait.h"
#include "platform/win32/Process.h"
#include "platform/win32/SlimLock.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace launcher::watch;

namespace {

class TRecordingScheduling final : public TWatchScheduling {
public:
  void LowerLauncherToIdle() const override { Note("idle launcher"); }
  void RaiseCallingThreadToTimeCritical() const override { Note("time-critical thread"); }

  std::vector<std::pair<std::string, DWORD>> Requests() const {
    const std::lock_guard lock(FMutex);
    return FRequests;
  }

private:
  void Note(const char* request) const {
    const std::lock_guard lock(FMutex);
    FRequests.emplace_back(request, ::GetCurrentThreadId());
  }

  mutable platform::TSlimLock FMutex;
  mutable std::vector<std::pair<std::string, DWORD>> FRequests;
};

std::u16string SystemFile(const char16_t* name) {
  std::wstring system(MAX_PATH, L'\0');
  system.resize(::GetSystemDirectoryW(system.data(), static_cast<UINT>(system.size())));
  return std::u16string(system.begin(), system.end()) + u"\\" + name;
}

template <typename Condition> bool WaitFor(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

platform::TStartupRecord HiddenStart() {
  platform::TStartupRecord record;
  record.Flags = STARTF_USESHOWWINDOW;
  record.ShowWindow = SW_HIDE;
  return record;
}

TEST(Job, HoldsAProcessStartedInItAndToldOfItsJoiningAndWhenItEmptiesOnATimeCriticalThread_Recorded) {
  const std::optional<platform::TJob> job = platform::TJob::Create();
  ASSERT_TRUE(job);
  EXPECT_TRUE(job->ProcessIds().empty());

  // A program that runs until the test ends it.
  const std::u16string notepad = SystemFile(u"notepad.exe");
  const platform::TProcessStarted started =
      platform::TProcess::Start({notepad, u"notepad.exe", HiddenStart(), false, 0, &*job, {}});
  const std::optional<platform::TProcess>& process = started.Process;
  ASSERT_TRUE(process) << "failure " << started.Failure;
  EXPECT_TRUE(job->Holds(process->Handle()));
  EXPECT_TRUE(job->HoldsProcess(process->Id()));
  EXPECT_FALSE(job->HoldsProcess(::GetCurrentProcessId()));
  EXPECT_TRUE(std::ranges::count(job->ProcessIds(), process->Id()) == 1);

  TRecordingScheduling scheduling;
  std::atomic<int> emptied = 0;
  std::atomic<DWORD> toldOn = 0;
  platform::TSlimLock joinedMutex;
  std::vector<std::pair<std::uint32_t, DWORD>> joined;
  {
    const TJobEndWait wait(
        *job,
        [&] {
          toldOn = ::GetCurrentThreadId();
          ++emptied;
        },
        [&](std::uint32_t id) {
          const std::lock_guard lock(joinedMutex);
          joined.emplace_back(id, ::GetCurrentThreadId());
        },
        scheduling);
    ASSERT_TRUE(WaitFor([&] { return !scheduling.Requests().empty(); }));
    EXPECT_EQ(emptied, 0) << "told while the process runs";
    ::TerminateProcess(process->Handle(), 0);
    ASSERT_TRUE(WaitFor([&] { return emptied == 1; })) << "never told that the job emptied";
  }
  EXPECT_EQ(emptied, 1);
  EXPECT_TRUE(job->ProcessIds().empty());
  const auto requests = scheduling.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].first, "time-critical thread");
  EXPECT_EQ(requests[0].second, toldOn.load()) << "the waiting thread is the one raised";
  EXPECT_NE(requests[0].second, ::GetCurrentThreadId());
  // The job's message of the process's joining, told on the waiting thread before the end.
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].first, process->Id());
  EXPECT_EQ(joined[0].second, toldOn.load());
}

TEST(Job, AWaitThatIsNeverToldEndsWhenItGoes) {
  const std::optional<platform::TJob> job = platform::TJob::Create();
  ASSERT_TRUE(job);
  TRecordingScheduling scheduling;
  bool emptied = false;
  {
    const TJobEndWait wait(
        *job, [&] { emptied = true; }, [](std::uint32_t) {}, scheduling);
    ASSERT_TRUE(WaitFor([&] { return !scheduling.Requests().empty(); }));
  }
  EXPECT_FALSE(emptied);
}

} // namespace
