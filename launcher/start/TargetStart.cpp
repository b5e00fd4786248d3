// The program's start through the system's process services: in the job, or through the consent
// prompt when it needs administrator rights.
#include "launcher/start/TargetStart.h"

#include "launcher/start/TargetCommandLine.h"
#include "launcher/start/TargetFile.h"

#include <cstdint>
#include <utility>

namespace launcher::start {

namespace {

class TSystemProcessStarter final : public TProcessStarter {
public:
  platform::TProcessStarted Start(const platform::TProcessStart& start) const override {
    return platform::TProcess::Start(start);
  }
  platform::TProcessStarted Start(const platform::TShellStart& start) const override {
    return platform::TProcess::Start(start);
  }
};

} // namespace

const TProcessStarter& SystemProcessStarter() {
  static const TSystemProcessStarter starter;
  return starter;
}

platform::TStartupRecord TargetStartupRecord(const platform::TStartupRecord& launcher) {
  platform::TStartupRecord record = launcher;
  if ((record.Flags & STARTF_USESTDHANDLES) != 0) {
    record.Flags &= ~static_cast<DWORD>(STARTF_USESTDHANDLES);
    record.StdInput = nullptr;
    record.StdOutput = nullptr;
    record.StdError = nullptr;
  }
  return record;
}

TTargetStart StartTargetProcess(const TTargetPath& target, const TLauncherStart& launcher,
                                const TProcessStarter& starter, const platform::TJob* job) {
  const std::u16string& targetFile = *target.File;
  const std::u16string_view arguments = ArgumentsAfterProgramName(launcher.CommandLine);
  const bool givenStandardHandles = (launcher.Startup.Flags & STARTF_USESTDHANDLES) != 0;
  const platform::TProcessStart start{
      targetFile,
      TargetCommandLine(CommandLinePath(target.Expanded, targetFile), arguments),
      TargetStartupRecord(launcher.Startup),
      givenStandardHandles,
      launcher.PriorityClass,
      job,
      launcher.Environment};
  TTargetStart result;
  platform::TProcessStarted direct = starter.Start(start);
  result.Process = std::move(direct.Process);
  result.Failure = direct.Failure;
  if (result.Process || result.Failure != kErrorElevationRequired) {
    return result;
  }
  const bool hotKey = (launcher.Startup.Flags & STARTF_USEHOTKEY) != 0;
  const platform::TShellStart elevated{
      u"runas",
      targetFile,
      TargetParameters(arguments),
      launcher.CurrentDirectory,
      platform::ShowCommandOf(launcher.Startup).value_or(SW_SHOWNORMAL),
      platform::ShellMonitor(launcher.Startup),
      hotKey ? std::optional(static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(launcher.Startup.StdInput)))
             : std::nullopt};
  platform::TProcessStarted shell = starter.Start(elevated);
  result.Process = std::move(shell.Process);
  result.Failure = shell.Failure;
  result.Declined = !result.Process && result.Failure == ERROR_CANCELLED;
  return result;
}

} // namespace launcher::start
