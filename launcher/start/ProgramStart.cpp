// The program's start, with the job's messages read and the window events hooked before it runs.
#include "launcher/start/ProgramStart.h"

#include "launcher/trace/StartupTrace.h"
#include "launcher/watch/WatchScheduling.h"

namespace launcher::start {

TProgramStart::TProgramStart(const TTargetPath& target, const TLauncherStart& launcher,
                             const TProcessStarter& starter, const watch::TProcessSystem& processes)
    : FJob(platform::TJob::Create()) {
  if (FJob) {
    FMembers.emplace(*FJob, processes);
    FJobEnd.emplace(
        *FJob, [this] { FEmptied.Done(); }, [this](std::uint32_t id) { FMembers->Joined(id); },
        watch::SystemWatchScheduling());
  }
  FStart.emplace([this, target, launcher, &starter] {
    // Told on every path: a start that fails with an error is said like one the system refused.
    struct TToldAtEnd {
      TProgramStart& Start;
      ~TToldAtEnd() {
        Start.FDone = true;
        Start.FTold.Done();
      }
    } toldAtEnd{*this};
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_LOWEST);
    TTargetStart outcome = StartTargetProcess(target, launcher, starter, Job());
    trace::StartupMark(trace::ssTargetCreated);
    return outcome;
  });
}

} // namespace launcher::start
