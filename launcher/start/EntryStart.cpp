// The settings read, the program found and its start begun at the launcher's entry.
#include "launcher/start/EntryStart.h"

#include "launcher/start/BuiltInCaption.h"
#include "launcher/start/ExePathUnit.h"
#include "launcher/start/TargetEnvironment.h"
#include "launcher/start/TargetPath.h"
#include "launcher/trace/StartupTrace.h"
#include "platform/FileContents.h"
#include "platform/FileSystem.h"
#include "platform/win32/Environment.h"
#include "platform/win32/WideText.h"
#include "settings/AccessIniFile.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace launcher::start {

namespace {

// What tells one version of the settings file from another: its size and the time of its last write.
std::optional<std::pair<std::uint64_t, std::uint64_t>> FileStamp(const platform::TFilePath& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(path.System().c_str(), GetFileExInfoStandard, &data)) {
    return std::nullopt;
  }
  const auto whole = [](DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; };
  return std::pair(whole(data.nFileSizeHigh, data.nFileSizeLow),
                   whole(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime));
}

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

TLauncherStart LauncherStart(const platform::TStartupRecord& startup, DWORD priorityClass) {
  return {platform::Utf16(::GetCommandLineW()), startup, priorityClass, CurrentDirectory(),
          EnvironmentBlockWith(platform::EnvironmentBlock(), kSplashLauncherPidName,
                               ProcessIdText(::GetCurrentProcessId()))};
}

void ReadSettingsAndFindProgram(TEntryFindings& findings) {
  const std::u16string iniPath = GetExeIniPathW();
  const platform::TFilePath path(iniPath);
  findings.SettingsStamp = FileStamp(path);
  try {
    settings::TAccessIniFile file{path};
    findings.Settings = ReadSplashSettings(file, BuiltInCaption(), iniPath);
  } catch (...) {
    findings.SettingsError = std::current_exception();
    return;
  }
  trace::StartupMark(trace::ssSettingsRead);
  findings.Target = ResolveTargetPath(findings.Settings->TargetPath, GetExeDirW());
  findings.Problem =
      TargetPathProblem(findings.Target, GetExeIniPathW(), GetExeDirW(), findings.Settings->TargetCutShortBy);
}

void ReadAgainWhileNoProgramIsNamed(TEntryFindings& findings) {
  const auto namesNone = [&findings] {
    return findings.SettingsError || (findings.Settings && findings.Settings->TargetPath.empty());
  };
  if (!namesNone()) {
    return;
  }
  const platform::TFilePath path(GetExeIniPathW());
  // Looked at first at once: the file may have been completed since the version read was.
  for (unsigned waited = 0;; waited += platform::kSaveReplaceLookStepMs) {
    const std::optional<std::pair<std::uint64_t, std::uint64_t>> now = FileStamp(path);
    if (now && now != findings.SettingsStamp) {
      TEntryFindings again;
      again.PriorityClass = findings.PriorityClass;
      ReadSettingsAndFindProgram(again);
      findings = std::move(again);
      if (!namesNone()) {
        return;
      }
    }
    if (waited >= platform::kSaveReplaceWaitMs) {
      return;
    }
    ::Sleep(platform::kSaveReplaceLookStepMs);
  }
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

} // namespace launcher::start
