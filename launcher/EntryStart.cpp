#include "launcher/EntryStart.h"

#include "gui/StartupTrace.h"
#include "launcher/BuiltInCaption.h"
#include "launcher/ExePathUnit.h"
#include "launcher/TargetPath.h"
#include "platform/FileSystem.h"
#include "platform/win32/WideText.h"
#include "settings/AccessIniFile.h"

#include <utility>

namespace {

std::u16string CurrentDirectory() {
  std::wstring directory(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(directory.size()), directory.data());
    if (length < directory.size()) {
      directory.resize(length);
      return platform::Utf16(directory);
    }
    directory.resize(length);
  }
}

} // namespace

TProgramStart::TProgramStart(const TTargetPath& target, const TLauncherStart& launcher)
    : FJob(platform::TJob::Create()) {
  FStart.emplace([this, target, launcher] {
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_LOWEST);
    TTargetStart outcome = StartTargetProcess(target, launcher, SystemProcessStarter(), Job());
    platform::StartupMark(platform::ssTargetCreated);
    FTold.Done();
    return outcome;
  });
}

TLauncherStart LauncherStart(const platform::TStartupRecord& startup, DWORD priorityClass) {
  return {platform::Utf16(::GetCommandLineW()), startup, priorityClass, CurrentDirectory()};
}

void ReadSettingsAndFindProgram(TEntryFindings& findings) {
  try {
    TAccessIniFile file{platform::TFilePath(GetExeIniPathW())};
    findings.Settings = ReadSplashSettings(file, BuiltInCaption());
  } catch (...) {
    findings.SettingsError = std::current_exception();
    return;
  }
  platform::StartupMark(platform::ssSettingsRead);
  findings.Target = ResolveTargetPath(findings.Settings->TargetPath, GetExeDirW());
  findings.Problem =
      TargetPathProblem(findings.Target, GetExeIniPathW(), GetExeDirW(), findings.Settings->TargetCutShortBy);
}

TEntryFindings FindAndStartAtEntry(const platform::TStartupRecord& startup) {
  TEntryFindings findings;
  // Taken before anything lowers it.
  findings.PriorityClass = ::GetPriorityClass(::GetCurrentProcess());
  // A settings file missing at this look is looked for again by the form, with its window made.
  if (platform::FileExists(platform::TFilePath(GetExeIniPathW()))) {
    ReadSettingsAndFindProgram(findings);
  }
  if (findings.Settings && !findings.Problem) {
    findings.Start =
        std::make_unique<TProgramStart>(findings.Target, LauncherStart(startup, findings.PriorityClass));
  }
  return findings;
}
