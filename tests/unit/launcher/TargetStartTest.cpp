// The target's start through its seam: what the launcher asks of the system's process services. The
// consent prompt of a program that needs administrator rights, and a priority class named at
// creation, do not show under Wine; the requests recorded here show what Windows is asked.
#include "launcher/TargetStart.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Records each request; the direct start and the shell start each fail with their given code, or
// succeed with a real process (this one, opened again).
class TRecordingStarter final : public TProcessStarter {
public:
  DWORD directFailure = 0;
  DWORD shellFailure = 0;
  mutable std::vector<platform::TProcessStart> direct;
  mutable std::vector<platform::TShellStart> shell;

  std::optional<platform::TProcess> Start(const platform::TProcessStart& start,
                                          DWORD* failure) const override {
    direct.push_back(start);
    return Outcome(directFailure, failure);
  }
  std::optional<platform::TProcess> Start(const platform::TShellStart& start, DWORD* failure) const override {
    shell.push_back(start);
    return Outcome(shellFailure, failure);
  }

private:
  static std::optional<platform::TProcess> Outcome(DWORD code, DWORD* failure) {
    if (code != 0) {
      *failure = code;
      return std::nullopt;
    }
    return platform::TProcess::Open(::GetCurrentProcessId());
  }
};

const std::u16string kFile = u"C:\\Program Files\\Viewer\\viewer.exe";
const std::u16string kWritten = u"viewer.exe";

TLauncherStart MaximizedBelowNormalWithADocument() {
  return {u"\"C:\\Apps\\launcher.exe\"  \"C:\\Docs\\plan  two.xyz\" /x", SW_SHOWMAXIMIZED,
          BELOW_NORMAL_PRIORITY_CLASS, u"C:\\Work"};
}

TEST(TargetStart, NamesTheFileTheArgumentsTheShowCommandAndTheClassToTheSystem) {
  TRecordingStarter starter;
  const TTargetStart started =
      StartTargetProcess(kFile, kWritten, MaximizedBelowNormalWithADocument(), starter);

  ASSERT_TRUE(started.Process);
  EXPECT_EQ(started.Process->Id(), ::GetCurrentProcessId());
  ASSERT_EQ(starter.direct.size(), 1u);
  EXPECT_EQ(starter.direct[0].File, kFile);
  EXPECT_EQ(starter.direct[0].CommandLine, u"\"viewer.exe\" /ns \"C:\\Docs\\plan  two.xyz\" /x");
  EXPECT_EQ(starter.direct[0].ShowCommand, std::optional<WORD>(SW_SHOWMAXIMIZED));
  EXPECT_EQ(starter.direct[0].PriorityClass, static_cast<DWORD>(BELOW_NORMAL_PRIORITY_CLASS));
  EXPECT_TRUE(starter.shell.empty());
}

TEST(TargetStart, APlainStartHandsOnNoShowCommandAndTheNormalClass) {
  TRecordingStarter starter;
  StartTargetProcess(kFile, kWritten, {u"launcher.exe", std::nullopt, NORMAL_PRIORITY_CLASS, u"C:\\Work"},
                     starter);
  ASSERT_EQ(starter.direct.size(), 1u);
  EXPECT_EQ(starter.direct[0].CommandLine, u"\"viewer.exe\" /ns");
  EXPECT_EQ(starter.direct[0].ShowCommand, std::nullopt);
  EXPECT_EQ(starter.direct[0].PriorityClass, static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
}

struct ElevationCase {
  const char* name;
  DWORD directFailure;
  DWORD shellFailure;
  bool shellAsked;
  bool started;
  bool declined;
  DWORD failure;
};

TEST(TargetStart, AProgramThatNeedsAdministratorRightsAsksForConsentThroughTheShell) {
  const ElevationCase cases[] = {
      {"ConsentGiven", kErrorElevationRequired, 0, true, true, false, 0},
      {"ConsentDeclined", kErrorElevationRequired, ERROR_CANCELLED, true, false, true, ERROR_CANCELLED},
      {"ShellFails", kErrorElevationRequired, ERROR_FILE_NOT_FOUND, true, false, false, ERROR_FILE_NOT_FOUND},
      {"NoProgram", ERROR_BAD_EXE_FORMAT, 0, false, false, false, ERROR_BAD_EXE_FORMAT},
      // Only the consent prompt's refusal is the user's choice; the direct start has no prompt.
      {"CancelledWithoutPrompt", ERROR_CANCELLED, 0, false, false, false, ERROR_CANCELLED},
  };
  for (const ElevationCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRecordingStarter starter;
    starter.directFailure = c.directFailure;
    starter.shellFailure = c.shellFailure;
    const TTargetStart started =
        StartTargetProcess(kFile, kWritten, MaximizedBelowNormalWithADocument(), starter);

    EXPECT_EQ(started.Process.has_value(), c.started);
    EXPECT_EQ(started.Declined, c.declined);
    if (!c.started) {
      EXPECT_EQ(started.Failure, c.failure);
    }
    ASSERT_EQ(starter.shell.size(), c.shellAsked ? 1u : 0u);
    if (c.shellAsked) {
      EXPECT_EQ(starter.shell[0].Verb, u"runas");
      EXPECT_EQ(starter.shell[0].File, kFile);
      EXPECT_EQ(starter.shell[0].Parameters, u"/ns \"C:\\Docs\\plan  two.xyz\" /x");
      EXPECT_EQ(starter.shell[0].Directory, u"C:\\Work");
      EXPECT_EQ(starter.shell[0].ShowCommand, SW_SHOWMAXIMIZED);
    }
  }
}

// The shell's start on the system itself: shell32 loaded on demand, the new process's handle kept.
TEST(TargetStart, TheShellStartKeepsTheNewProcessHandle) {
  std::wstring system(MAX_PATH, L'\0');
  system.resize(::GetSystemDirectoryW(system.data(), static_cast<UINT>(system.size())));
  const std::u16string directory(system.begin(), system.end());
  DWORD failure = 0;
  const std::optional<platform::TProcess> process = platform::TProcess::Start(
      platform::TShellStart{u"runas", directory + u"\\cmd.exe", u"/c exit 7", directory, SW_HIDE}, &failure);
  ASSERT_TRUE(process) << "failure " << failure;
  process->WaitForExit();
  DWORD exitCode = 0;
  ASSERT_TRUE(::GetExitCodeProcess(process->Handle(), &exitCode));
  EXPECT_EQ(exitCode, 7u);
  EXPECT_TRUE(process->HasEnded());
}

} // namespace
