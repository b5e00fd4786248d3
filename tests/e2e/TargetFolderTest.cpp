// A relative FullPath, a bare name or one with a folder, names a file in the launcher's own folder and
// nowhere else: a program of that name planted in the current folder (the shell makes a document's
// folder the current one when the user opens the document) is never started, nor looked at, and the
// box of a program not found names the one path looked at, once.
#include "LauncherTest.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

struct PlantedCase {
  const char* name;
  // As FullPath writes it, and where it lies under the launcher's folder and the current one.
  const char* written;

  friend void PrintTo(const PlantedCase& row, std::ostream* out) { *out << row.name; }
};

class PlantedProgramTest : public LauncherTest, public ::testing::WithParamInterface<PlantedCase> {};

std::size_t Occurrences(const std::wstring& text, const std::wstring& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

TEST_P(PlantedProgramTest, TheLaunchersOwnProgramStartsAndThePlantedOneNever) {
  const fs::path relative = GetParam().written;
  const fs::path own = case_.InstallTarget(fs::path("app") / relative, kMainFormLater).lexically_normal();
  case_.InstallProgram(fs::path("current dir") / relative, kMainFormLater);
  case_.WriteIniFullPath(GetParam().written);
  StartOptions fromShell;
  fromShell.fromShell = true;
  const Process launcher = StartLauncher(fromShell);

  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the program in the launcher's folder was not started";
  EXPECT_EQ(record->commandLine, "\"" + Utf8(own.wstring()) + "\" /ns");
  EXPECT_EQ(record->currentDirectory, case_.LauncherCurrentDir().string()) << "the program's current folder";
  // The program writes its record beside itself, in the launcher's folder: the end is checked alone.
  EXPECT_EQ(launcher.WaitForExit(kStartTimeout), std::optional<DWORD>(0));
  EXPECT_FALSE(case_.WaitForRecordOf(fs::path("current dir") / relative, kFewTicks))
      << "the program planted in the current folder ran";
}

TEST_P(PlantedProgramTest, OnlyAPlantedOneIsNotFoundAndTheBoxNamesTheLaunchersFolder) {
  const fs::path relative = GetParam().written;
  case_.InstallProgram(fs::path("current dir") / relative, kMainFormLater);
  case_.WriteIniFullPath(GetParam().written);
  const Process launcher = StartLauncher();

  const std::optional<ErrorBox> box = WaitForErrorBox(launcher.Id(), kStartTimeout);
  ASSERT_TRUE(box) << "no error box";
  EXPECT_NE(box->text.find(L"was not found"), std::wstring::npos) << Utf8(box->text);
  EXPECT_EQ(Occurrences(box->text, L"\"" + (case_.AppDir() / relative).lexically_normal().wstring() + L"\""),
            1u)
      << Utf8(box->text);
  EXPECT_EQ(box->text.find(case_.LauncherCurrentDir().wstring()), std::wstring::npos)
      << "the box names the current folder: " << Utf8(box->text);
  ExpectErrorBoxEnds(launcher, *box);
  EXPECT_FALSE(case_.WaitForRecordOf(fs::path("current dir") / relative, kFewTicks))
      << "the program planted in the current folder ran";
}

INSTANTIATE_TEST_SUITE_P(RelativePaths, PlantedProgramTest,
                         ::testing::Values(PlantedCase{"BareName", "viewer.exe"},
                                           PlantedCase{"WithAFolder", "bin\\viewer.exe"},
                                           PlantedCase{"FromHere", ".\\bin\\viewer.exe"}),
                         RowName{});

// Started in its own folder, the launcher looks at one path for a bare name, and the box names it once.
TEST_F(LauncherTest, InItsOwnFolderTheBoxNamesThePathLookedAtOnce) {
  case_.WriteIniFullPath("late.exe");
  const Process launcher = StartLauncherIn(case_.AppDir());

  const std::optional<ErrorBox> box = WaitForErrorBox(launcher.Id(), kStartTimeout);
  ASSERT_TRUE(box) << "no error box";
  EXPECT_EQ(Occurrences(box->text, (case_.AppDir() / "late.exe").wstring()), 1u) << Utf8(box->text);
  ExpectErrorBoxEnds(launcher, *box);
}

} // namespace
} // namespace e2e
