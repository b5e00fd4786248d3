// A target the launcher cannot start is said in the error box, never hidden behind a splash that
// stays: the launcher itself named as the target, also by a bare name that the current folder holds
// a program of, files that are no program, and a settings file that cannot be read. Once the box is
// closed the launcher ends, having started nothing.
#include "LauncherTest.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The process's creation time; nothing where it cannot be opened.
std::optional<ULONGLONG> CreationTime(HANDLE process) {
  FILETIME created{};
  FILETIME exited{};
  FILETIME kernel{};
  FILETIME user{};
  if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) {
    return std::nullopt;
  }
  return (ULONGLONG{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

// The processes the given one has started. A record names the id its parent had, which the system
// gives to a new process once the parent has ended: a process made before the given one names another
// parent of that id and is none of its children.
std::vector<DWORD> ChildrenOf(const Process& parent) {
  const std::optional<ULONGLONG> parentCreated = CreationTime(parent.Handle());
  std::vector<DWORD> children;
  const UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
       more = ::Process32NextW(snapshot.get(), &entry)) {
    if (entry.th32ParentProcessID != parent.Id()) {
      continue;
    }
    const UniqueHandle child(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    const std::optional<ULONGLONG> created = child ? CreationTime(child.get()) : std::nullopt;
    if (!created || !parentCreated || *created >= *parentCreated) {
      children.push_back(entry.th32ProcessID);
    }
  }
  return children;
}

std::wstring Wide(const fs::path& path) {
  return path.wstring();
}

class FailedStartTest : public LauncherTest {
protected:
  // The box is up naming each of the texts, then closed; the launcher ends with code 0, having
  // started no process at all.
  void ExpectBoxThenEnd(const Process& launcher, const std::vector<std::wstring>& named);
};

void FailedStartTest::ExpectBoxThenEnd(const Process& launcher, const std::vector<std::wstring>& named) {
  const std::optional<ErrorBox> box = WaitForErrorBox(launcher.Id(), kStartTimeout);
  ASSERT_TRUE(box) << "no error box";
  for (const std::wstring& name : named) {
    EXPECT_NE(box->text.find(name), std::wstring::npos)
        << "the message does not name " << Utf8(name) << ": " << Utf8(box->text);
  }
  EXPECT_EQ(box->text.find(L"%1"), std::wstring::npos) << "an insert left unfilled: " << Utf8(box->text);
  EXPECT_EQ(ChildrenOf(launcher), std::vector<DWORD>{}) << "the launcher started a process";
  PressOk(*box);
  ExpectEndsWithin(launcher, kExitBound);
}

struct SelfCase {
  const char* name;
  // The launcher's own path as the settings file writes it.
  std::string (*written)(const LauncherCase& launcherCase);

  friend void PrintTo(const SelfCase& row, std::ostream* out) { *out << row.name; }
};

class SelfTargetTest : public FailedStartTest, public ::testing::WithParamInterface<SelfCase> {};

TEST_P(SelfTargetTest, RefusesToStartItselfAndSaysSo) {
  const std::string written = GetParam().written(case_);
  case_.WriteIniFullPath(written);
  const Process launcher = StartLauncher();

  ExpectBoxThenEnd(launcher, {case_.IniPath().filename().wstring(), Wide(fs::path(written))});
}

INSTANTIATE_TEST_SUITE_P(
    WaysToNameIt, SelfTargetTest,
    ::testing::Values(SelfCase{"SamePath", [](const LauncherCase& c) { return c.LauncherPath().string(); }},
                      SelfCase{"OtherLetterCase",
                               [](const LauncherCase& c) {
                                 std::string name = c.LauncherPath().filename().string();
                                 std::ranges::transform(name, name.begin(), [](char ch) {
                                   return static_cast<char>(std::toupper(ch));
                                 });
                                 return (c.Root() / "APP" / name).string();
                               }},
                      SelfCase{"ThroughDotDot",
                               [](const LauncherCase& c) {
                                 return (c.Root() / "current dir" / ".." / "app" / "." /
                                         c.LauncherPath().filename())
                                     .string();
                               }},
                      SelfCase{"HardLink",
                               [](const LauncherCase& c) {
                                 const fs::path link = c.Root() / "link to launcher.exe";
                                 fs::create_hard_link(c.LauncherPath(), link);
                                 return link.string();
                               }}),
    RowName{});

// A bare name is looked for beside the launcher only, so it is the launcher itself although the current
// folder holds a program of that name: the one tested is the one that would be started.
TEST_F(FailedStartTest, ABareNameOfTheLauncherIsTheLauncherEvenWithAProgramOfThatNameAtHand) {
  const fs::path name = case_.LauncherPath().filename();
  case_.InstallProgram(fs::path("current dir") / name, kMainFormLater);
  case_.WriteIniFullPath(name.string());
  const Process launcher = StartLauncher();

  ExpectBoxThenEnd(launcher, {case_.IniPath().filename().wstring(), Wide(name)});
  EXPECT_FALSE(fs::exists(case_.LauncherCurrentDir() / "record.txt"))
      << "the program in the current folder ran";
}

// Held by another program without sharing for longer than a save's replace step holds it.
TEST_F(FailedStartTest, ASettingsFileHeldOpenWithoutSharingIsReportedAndTheLauncherEnds) {
  case_.WriteIniFullPath(case_.InstallTarget("target\\target.exe", kMainFormLater).string());
  const UniqueHandle held(::CreateFileW(case_.IniPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_NE(held.get(), INVALID_HANDLE_VALUE);
  const Process launcher = StartLauncher();

  const std::optional<ErrorBox> box = WaitForErrorBox(launcher.Id(), kStartTimeout);
  ASSERT_TRUE(box) << "no error box";
  EXPECT_NE(box->text.find(case_.IniPath().filename().wstring()), std::wstring::npos) << Utf8(box->text);
  ExpectErrorBoxEnds(launcher, *box);
}

struct NoProgramCase {
  const char* name;
  const char* fileName;
  std::string (*content)();

  friend void PrintTo(const NoProgramCase& row, std::ostream* out) { *out << row.name; }
};

class NoProgramTest : public FailedStartTest, public ::testing::WithParamInterface<NoProgramCase> {};

std::string FirstBytesOfAProgram() {
  std::ifstream in(TestProgramDir() / "e2e_target.exe", std::ios::binary);
  std::string head(512, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

// The system's reason is said with the file's path in its place: no "%1" reaches the user.
TEST_P(NoProgramTest, SaysTheTargetCannotStartWithTheSystemsReasonFilledInAndEnds) {
  const fs::path target = case_.Root() / "target dir" / GetParam().fileName;
  fs::create_directories(target.parent_path());
  WriteFile(target, GetParam().content());
  case_.WriteIniFullPath(target.string());
  const Process launcher = StartLauncher();

  ExpectBoxThenEnd(launcher, {L"Cannot start the program", Wide(target)});
}

INSTANTIATE_TEST_SUITE_P(
    Files, NoProgramTest,
    ::testing::Values(NoProgramCase{"TextNamedExe", "not a program.exe",
                                    [] { return std::string("This is not a program.\r\n"); }},
                      NoProgramCase{"FirstBytesOfAProgram", "not a program.exe", FirstBytesOfAProgram},
                      NoProgramCase{"TextFile", "read me.txt", [] { return std::string("Read me.\r\n"); }},
                      NoProgramCase{"Shortcut", "viewer.lnk", [] { return std::string("L\0\0\0", 4); }}),
    RowName{});

} // namespace
} // namespace e2e
