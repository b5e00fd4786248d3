#include "launcher/TargetStart.h"

#include "launcher/TargetCommandLine.h"

namespace {

class TSystemProcessStarter final : public TProcessStarter {
public:
  std::optional<platform::TProcess> Start(const platform::TProcessStart& start,
                                          DWORD* failure) const override {
    return platform::TProcess::Start(start, failure);
  }
  std::optional<platform::TProcess> Start(const platform::TShellStart& start, DWORD* failure) const override {
    return platform::TProcess::Start(start, failure);
  }
};

} // namespace

const TProcessStarter& SystemProcessStarter() {
  static const TSystemProcessStarter starter;
  return starter;
}

TTargetStart StartTargetProcess(const std::u16string& targetFile, const std::u16string& targetPath,
                                const TLauncherStart& launcher, const TProcessStarter& starter) {
  const std::u16string_view arguments = ArgumentsAfterProgramName(launcher.CommandLine);
  const platform::TProcessStart start{targetFile, TargetCommandLine(targetPath, arguments),
                                      launcher.ShowCommand, launcher.PriorityClass};
  TTargetStart result;
  result.Process = starter.Start(start, &result.Failure);
  if (result.Process || result.Failure != kErrorElevationRequired) {
    return result;
  }
  const platform::TShellStart elevated{u"runas", targetFile, TargetParameters(arguments),
                                       launcher.CurrentDirectory,
                                       launcher.ShowCommand.value_or(SW_SHOWNORMAL)};
  result.Failure = 0;
  result.Process = starter.Start(elevated, &result.Failure);
  result.Declined = !result.Process && result.Failure == ERROR_CANCELLED;
  return result;
}
