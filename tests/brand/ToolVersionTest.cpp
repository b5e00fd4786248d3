// The tools shipped beside the launcher carry version information, read back with the system's
// version calls: the project's version, their own file names, the product's name.
#include "support/ExeInspection.h"
#include "support/LauncherCase.h"

#include <gtest/gtest.h>

namespace brand {
namespace {

TEST(ToolVersion, EachToolCarriesTheProjectsVersionUnderItsOwnName) {
  const struct {
    const wchar_t* file;
    const wchar_t* name;
    const wchar_t* description;
  } tools[] = {
      {L"iniedit.exe", L"iniedit", L"Settings file editor"},
      {L"splashbrand.exe", L"splashbrand", L"Branding tool for the splash screen launcher"},
  };
  for (const auto& tool : tools) {
    SCOPED_TRACE(std::filesystem::path(tool.file).string());
    const std::optional<VersionInfo> info = ReadVersionInfo(e2e::TestProgramDir() / tool.file);
    ASSERT_TRUE(info) << "no version information";
    EXPECT_EQ(info->fileVersion, (std::array<WORD, 4>{SPLASH_TOOL_VERSION_NUMBERS}));
    EXPECT_EQ(info->productVersion, (std::array<WORD, 4>{SPLASH_TOOL_VERSION_NUMBERS}));
    const std::map<std::wstring, std::wstring> expected = {
        {L"FileDescription", tool.description}, {L"FileVersion", SPLASH_TOOL_VERSION},
        {L"InternalName", tool.name},           {L"OriginalFilename", tool.file},
        {L"ProductName", L"splashlauncher"},    {L"ProductVersion", SPLASH_TOOL_VERSION},
    };
    EXPECT_EQ(info->strings, expected);
  }
}

} // namespace
} // namespace brand
