// A launcher branded either way (splashbrand on a built launcher, or a build with the branding
// options) carries the brand's version information, icon (and no other) and caption, the launcher's
// manifest under the brand's identity and a true checksum, and runs exactly like the launcher.
#include "BrandValues.h"
#include "support/DesktopWindows.h"
#include "support/ExeInspection.h"
#include "support/LauncherCase.h"
#include "support/Poll.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>
#include <imagehlp.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>

namespace brand {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kLauncher = e2e::TestProgramDir() / SPLASH_LAUNCHER_FILE;

enum class Way { SplashBrand, BuildOptions };

struct WayRow {
  const char* name;
  Way way;

  friend void PrintTo(const WayRow& row, std::ostream* out) { *out << row.name; }
};

class BrandedExeTest : public ::testing::TestWithParam<WayRow> {
protected:
  void SetUp() override {
    branded_ = folder_.Path() / (std::wstring(kName) + L".exe");
    if (GetParam().way == Way::BuildOptions) {
      fs::copy_file(e2e::TestProgramDir() / "branded" / branded_.filename(), branded_);
      return;
    }
    launcherBefore_ = FileBytes(kLauncher);
    const ToolResult run =
        RunTool(e2e::TestProgramDir() / "splashbrand.exe",
                {kLauncher.wstring(), branded_.wstring(), L"--icon", BrandIcon().wstring(), L"--company",
                 kCompany, L"--description", kDescription, L"--product", kProduct, L"--copyright", kCopyright,
                 L"--version", kVersion, L"--caption", kCaption},
                folder_.Path());
    ASSERT_EQ(run.exitCode, 0u) << run.errors;
    EXPECT_EQ(run.errors, "");
  }

  static fs::path BrandIcon() { return e2e::TestProgramDir() / "brand-fixtures" / "brand.ico"; }

  e2e::TempFolder folder_;
  fs::path branded_;
  Bytes launcherBefore_;
};

TEST_P(BrandedExeTest, CarriesTheVersionInformation) {
  const std::optional<VersionInfo> info = ReadVersionInfo(branded_);
  ASSERT_TRUE(info) << "no version information";
  EXPECT_EQ(info->fileVersion, kVersionNumbers);
  EXPECT_EQ(info->productVersion, kVersionNumbers);
  const std::map<std::wstring, std::wstring> expected = {
      {L"CompanyName", kCompany},      {L"FileDescription", kDescription},
      {L"FileVersion", kVersion},      {L"InternalName", kName},
      {L"LegalCopyright", kCopyright}, {L"OriginalFilename", std::wstring(kName) + L".exe"},
      {L"ProductName", kProduct},      {L"ProductVersion", kVersion},
  };
  EXPECT_EQ(info->strings, expected);
}

TEST_P(BrandedExeTest, CarriesEveryImageOfTheIcon) {
  const std::vector<GroupImage> icon = ReadIcoFile(BrandIcon());
  const std::vector<GroupImage> group = ReadIconGroup(branded_);
  ASSERT_EQ(group.size(), icon.size());
  for (std::size_t index = 0; index < icon.size(); ++index) {
    SCOPED_TRACE("image " + std::to_string(index));
    EXPECT_EQ(group[index].width, icon[index].width);
    EXPECT_EQ(group[index].height, icon[index].height);
    EXPECT_EQ(group[index].bitCount, icon[index].bitCount);
    EXPECT_EQ(group[index].bytesInRes, icon[index].bytesInRes);
    EXPECT_TRUE(group[index].bytes == icon[index].bytes) << "the image's bytes differ from the .ico's";
  }
}

// The launcher's own icon leaves nothing behind: no resource, and none of its images' bytes.
TEST_P(BrandedExeTest, HoldsNoIconImageButThoseItsGroupLists) {
  const std::vector<GroupImage> group = ReadIconGroup(branded_);
  std::set<WORD> listed;
  for (const GroupImage& image : group) {
    listed.insert(image.id);
  }
  EXPECT_EQ(IconIds(branded_), listed);
  const Bytes file = FileBytes(branded_);
  for (const GroupImage& old : ReadIconGroup(kLauncher)) {
    const bool kept =
        std::ranges::any_of(group, [&](const GroupImage& image) { return image.bytes == old.bytes; });
    if (!kept) {
      const auto found = std::search(file.begin(), file.end(),
                                     std::boyer_moore_searcher(old.bytes.begin(), old.bytes.end()));
      EXPECT_EQ(found, file.end()) << "the launcher's " << static_cast<int>(old.width) << "-pixel image of "
                                   << old.bytesInRes << " bytes is still in the file";
    }
  }
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The launcher's manifest with the brand in its identity: the product's name as an assembly name may
// write it, the version, the file's description; nothing else of it changed.
TEST_P(BrandedExeTest, CarriesTheLaunchersManifestUnderTheBrandsIdentity) {
  const Bytes launcherManifest = ResourceBytes(kLauncher, RT_MANIFEST, MAKEINTRESOURCEW(1));
  ASSERT_FALSE(launcherManifest.empty());
  std::string expected(launcherManifest.begin(), launcherManifest.end());
  expected =
      Replaced(expected, "name=\"splashlauncher\" version=\"1.0.0.0\"", "name=\"Acme\" version=\"2.3.4.5\"");
  expected = Replaced(expected, "<description>Splash screen launcher</description>",
                      "<description>Acme \"Viewer\" \\ launcher</description>");
  const Bytes manifest = ResourceBytes(branded_, RT_MANIFEST, MAKEINTRESOURCEW(1));
  EXPECT_EQ(std::string(manifest.begin(), manifest.end()), expected);
}

// The product's name is the error box's title, string 2 beside the caption.
TEST_P(BrandedExeTest, CarriesTheProductAsTheErrorBoxsTitle) {
  const WORD usEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  EXPECT_EQ(StringResource(branded_, 1, usEnglish), kCaption);
  EXPECT_EQ(StringResource(branded_, 2, usEnglish), kProduct);
}

// The header's checksum is the one the system computes for the file.
TEST_P(BrandedExeTest, KeepsTheCodeAndCarriesATrueChecksum) {
  DWORD stored = 0;
  DWORD computed = 0;
  ASSERT_EQ(::MapFileAndCheckSumW(branded_.c_str(), &stored, &computed),
            static_cast<DWORD>(CHECKSUM_SUCCESS));
  EXPECT_EQ(stored, computed);
  if (GetParam().way == Way::SplashBrand) {
    EXPECT_TRUE(SectionBytes(branded_, ".text") == SectionBytes(kLauncher, ".text"));
    EXPECT_TRUE(FileBytes(kLauncher) == launcherBefore_) << "IN.exe was changed";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1)
        << "splashbrand left a file beside OUT.exe";
  }
}

// The start case of the end-to-end tests, on the branded exe: it starts the target with "/ns" and ends
// once the target's main window shows.
TEST_P(BrandedExeTest, RunsLikeTheLauncher) {
  e2e::LauncherCase launcherCase(branded_);
  const std::string target =
      launcherCase.InstallTarget("target\\target.exe", "0 TApplication - shown\n1500 TMainForm - shown\n")
          .string();
  launcherCase.WriteIniFullPath(target);
  const e2e::Process launcher = launcherCase.StartLauncher();

  const std::optional<HWND> splash = e2e::WaitForVisibleWindow(launcher.Id(), kCaption, 20s);
  ASSERT_TRUE(splash) << "no splash under the brand's caption";
  const std::optional<e2e::TargetRecord> record = launcherCase.WaitForTargetRecord(20s);
  ASSERT_TRUE(record) << "the target was not started";
  EXPECT_EQ(record->commandLine, "\"" + target + "\" /ns");
  const std::optional<e2e::Process> targetProcess = e2e::Process::Open(record->processId);
  ASSERT_TRUE(targetProcess) << "the target ended early";
  ASSERT_TRUE(e2e::WaitForVisibleWindowOfClass(targetProcess->Id(), L"TMainForm", 20s));
  EXPECT_TRUE(e2e::PollUntil(3s, [&] { return !::IsWindowVisible(*splash); })) << "the splash stays";
  const std::optional<DWORD> exitCode = launcher.WaitForExit(10s);
  ASSERT_TRUE(exitCode) << "the launcher does not end";
  EXPECT_EQ(*exitCode, 0u);
  EXPECT_TRUE(targetProcess->IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Ways, BrandedExeTest,
                         ::testing::Values(WayRow{"SplashBrand", Way::SplashBrand},
                                           WayRow{"BuildOptions", Way::BuildOptions}),
                         [](const ::testing::TestParamInfo<WayRow>& row) {
                           return std::string(row.param.name);
                         });

} // namespace
} // namespace brand
