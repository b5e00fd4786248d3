// The launcher works from a folder whose name the ANSI code page cannot write: it finds its picture
// and its settings there and starts the target as usual.
#include "LauncherTest.h"

#include "PictureFiles.h"

namespace e2e {
namespace {

using namespace testfiles;

struct FolderCase {
  const char* name;
  const wchar_t* folder;

  friend void PrintTo(const FolderCase& row, std::ostream* out) { *out << row.name; }
};

bool AnsiCodePageWrites(const std::wstring& text) {
  BOOL usedDefault = FALSE;
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                        nullptr, &usedDefault);
  return !usedDefault;
}

class FolderNameTest : public LauncherTest, public ::testing::WithParamInterface<FolderCase> {
protected:
  FolderNameTest() : LauncherTest(GetParam().folder) {}
};

TEST_P(FolderNameTest, ShowsThePictureAndStartsTheTarget) {
  if (AnsiCodePageWrites(GetParam().folder)) {
    GTEST_SKIP() << "the ANSI code page " << ::GetACP()
                 << " writes this folder's name; the case needs one that cannot";
  }
  case_.WriteSplash(EncodePng(Picture(48, 36, Rgba{20, 160, 60, 255})));
  const std::string target = case_.InstallTarget("target\\target.exe", kMainFormLater).string();
  case_.WriteIniFullPath(target);
  const Process launcher = StartLauncher();

  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  RECT rect{};
  ::GetWindowRect(*splash, &rect);
  EXPECT_EQ(rect.right - rect.left, 48) << "the picture was not found";
  EXPECT_EQ(rect.bottom - rect.top, 36);

  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  EXPECT_EQ(record->commandLine, "\"" + target + "\" /ns");
  ASSERT_TRUE(WaitForVisibleWindowOfClass(record->processId, L"TMainForm", kStartTimeout));
  ExpectSplashGoesAndLauncherEnds(launcher, *splash);
}

// A vendor names a program beside the launcher by its bare name; the launcher, started from another
// folder, finds it through its own folder's UTF-16 name, which no absolute path in the settings file
// could write under this code page.
TEST_P(FolderNameTest, ABareNameStartsTheProgramBesideTheLauncher) {
  if (AnsiCodePageWrites(GetParam().folder)) {
    GTEST_SKIP() << "the ANSI code page " << ::GetACP()
                 << " writes this folder's name; the case needs one that cannot";
  }
  case_.InstallTarget(std::filesystem::path(GetParam().folder) / "viewer.exe", kMainFormLater);
  case_.WriteIniFullPath("viewer.exe");
  const Process launcher = StartLauncher();

  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kSplashCaption, kStartTimeout);
  ASSERT_TRUE(splash);
  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the program beside the launcher was not started";
  // The program's own command line names the file started, so that it finds itself by it.
  EXPECT_EQ(record->commandLine, "\"" + Utf8((case_.AppDir() / "viewer.exe").wstring()) + "\" /ns");
  EXPECT_EQ(record->currentDirectory, case_.LauncherCurrentDir().string());
  ASSERT_TRUE(WaitForVisibleWindowOfClass(record->processId, L"TMainForm", kStartTimeout));
  // The program writes its record beside itself, in the launcher's folder: the end is checked alone.
  EXPECT_TRUE(PollUntil(kTickBound, [&] { return !::IsWindowVisible(*splash); }));
  EXPECT_EQ(launcher.WaitForExit(kExitBound), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderNameTest,
                         ::testing::Values(FolderCase{"Cyrillic", L"\u0414\u043e\u043c"},
                                           FolderCase{"Japanese",
                                                      L"\u30c6\u30b9\u30c8 \u30d5\u30a9\u30eb\u30c0"}),
                         RowName{});

} // namespace
} // namespace e2e
