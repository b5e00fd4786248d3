// Settings that name no program to start are said in the error box: what was looked for and where,
// the settings file's full path always among it. Once the box is closed the launcher ends, having
// started nothing. A path may name environment variables, which are expanded as the system does.
#include "LauncherTest.h"
#include "PngCorpus.h"

#include <optional>

namespace e2e {
namespace {

namespace fs = std::filesystem;

struct SettingsCase {
  const char* name;
  // "{target}" stands for the installed target's path, "{dir}" for its folder; nothing for no file.
  std::optional<std::string> ini;
  // Texts the box names beside the settings file's path, with the same placeholders.
  std::vector<std::string> named;

  friend void PrintTo(const SettingsCase& row, std::ostream* out) { *out << row.name; }
};

class SettingsTest : public LauncherTest, public ::testing::WithParamInterface<SettingsCase> {};

std::string Expanded(std::string text, const std::string& placeholder, const std::string& value) {
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
    text.replace(at, placeholder.size(), value);
    at += value.size();
  }
  return text;
}

// Wide from the test's own narrow texts, which are ASCII.
std::wstring Wide(const std::string& text) {
  return {text.begin(), text.end()};
}

// The launcher inherits the test's environment.
void SetTargetDirVariable(const fs::path& target) {
  ::SetEnvironmentVariableW(L"SPLASH_E2E_TARGET_DIR", target.parent_path().c_str());
}

TEST_P(SettingsTest, NoProgramToStartIsSaidThenTheLauncherEnds) {
  const fs::path target = case_.InstallTarget("target\\target.exe", kMainFormLater);
  const auto placed = [&](const std::string& text) {
    return Expanded(Expanded(text, "{target}", target.string()), "{dir}", target.parent_path().string());
  };
  if (GetParam().ini) {
    case_.WriteIni(placed(*GetParam().ini));
  }
  SetTargetDirVariable(target);
  const Process launcher = StartLauncher();

  const std::optional<ErrorBox> box = WaitForErrorBox(launcher.Id(), kStartTimeout);
  ASSERT_TRUE(box) << "the launcher ended without a word";
  std::vector<std::wstring> named{case_.IniPath().wstring()};
  for (const std::string& text : GetParam().named) {
    named.push_back(Wide(placed(text)));
  }
  for (const std::wstring& text : named) {
    EXPECT_NE(box->text.find(text), std::wstring::npos)
        << "the message does not name " << Utf8(text) << ": " << Utf8(box->text);
  }
  ExpectErrorBoxEnds(launcher, *box);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsTest,
    ::testing::Values(
        SettingsCase{"NoSettingsFile", std::nullopt, {"not found"}},
        SettingsCase{"EmptySettingsFile", "", {"FullPath", "[Delphi]"}},
        SettingsCase{"NoDelphiSection", "[Delphi2]\r\nFullPath={target}\r\n", {"FullPath", "[Delphi]"}},
        SettingsCase{"NoFullPathKey", "[Delphi]\r\nFullPath2={target}\r\nPath={target}\r\n", {"FullPath"}},
        SettingsCase{"KeyOnlyInALaterSection", "[Delphi]\r\n[Other]\r\nFullPath={target}\r\n", {"FullPath"}},
        SettingsCase{"EmptyValue", "[Delphi]\r\nFullPath=\r\n", {"FullPath"}},
        // The file's rule ends a section at any line holding "[" before "]": the box names the line.
        SettingsCase{"SectionCutShortByABracketPairInAnEarlierValue",
                     "[Delphi]\r\nNote=see [readme]\r\nFullPath={target}\r\n[Splash]\r\n",
                     {"FullPath stands in the section [Delphi] but is not read", "\"Note=see [readme]\""}},
        SettingsCase{"SectionCutShortByTheFullPathLineItself",
                     "[Delphi]\r\nFullPath={dir}\\[x64]\\target.exe\r\n",
                     {"\"FullPath={dir}\\[x64]\\target.exe\"", "ends [Delphi]"}},
        SettingsCase{"QuotedEmptyValue", "[Delphi]\r\nFullPath=\"\"\r\n", {"FullPath"}},
        SettingsCase{"ValueNamesAFolder", "[Delphi]\r\nFullPath={dir}\r\n", {"\"{dir}\"", "folder"}},
        SettingsCase{"ValueNamesAMissingFile",
                     "[Delphi]\r\nFullPath={dir}\\missing.exe\r\n",
                     {"\"{dir}\\missing.exe\"", "not found"}},
        SettingsCase{"AnUnsetVariableStaysAsWritten",
                     "[Delphi]\r\nFullPath=%SPLASH_E2E_NOT_SET%\\target.exe\r\n",
                     {"%SPLASH_E2E_NOT_SET%\\target.exe"}},
        SettingsCase{"AVariableExpandedToAMissingFile",
                     "[Delphi]\r\nFullPath=%SPLASH_E2E_TARGET_DIR%\\missing.exe\r\n",
                     {"%SPLASH_E2E_TARGET_DIR%\\missing.exe", "{dir}\\missing.exe"}}),
    RowName{});

// An installer writes the settings file while the launcher starts: it is there but empty when the
// launcher first reads it, and complete once its window is made, while the picture (about a second to
// decode) holds the form back: the version read at the entry is the one compared with.
TEST_F(LauncherTest, ASettingsFileCompletedJustAfterTheStartIsReadAgain) {
  const fs::path target = case_.InstallTarget("target\\target.exe", kMainFormLater);
  case_.WriteSplash(testfiles::SlowToDecodePng(kSlowPictureSide));
  case_.WriteIni("");
  const Process launcher = StartLauncher();
  ASSERT_TRUE(PollUntil(kStartTimeout, [&] { return !TopLevelWindowsOf(launcher.Id()).empty(); }));
  case_.WriteIniFullPath(target.string());

  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  EXPECT_FALSE(WaitForErrorBox(launcher.Id(), std::chrono::milliseconds(0))) << "a box showed";
  // The folder changed by the test's own write, so only the end is checked.
  EXPECT_EQ(launcher.WaitForExit(kStartTimeout), std::optional<DWORD>(0));
}

TEST_F(LauncherTest, ASettingsFileThatIsAFolderIsSaid) {
  case_.InstallTarget("target\\target.exe", kMainFormLater);
  fs::create_directory(case_.IniPath());
  const Process launcher = StartLauncher();

  const std::optional<ErrorBox> box = WaitForErrorBox(launcher.Id(), kStartTimeout);
  ASSERT_TRUE(box) << "the launcher ended without a word";
  EXPECT_NE(box->text.find(case_.IniPath().wstring()), std::wstring::npos) << Utf8(box->text);
  ExpectErrorBoxEnds(launcher, *box);
}

TEST_F(LauncherTest, EnvironmentVariablesInThePathAreExpanded) {
  const fs::path target = case_.InstallTarget("target\\target.exe", kMainFormLater);
  case_.WriteIniFullPath("%SPLASH_E2E_TARGET_DIR%\\target.exe");
  SetTargetDirVariable(target);
  const Process launcher = StartLauncher();

  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the target was not started";
  EXPECT_NE(record->commandLine.find(target.string()), std::string::npos) << record->commandLine;
  ExpectEndsWithin(launcher, kStartTimeout);
}

} // namespace
} // namespace e2e
