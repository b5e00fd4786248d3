// Settings that name no existing file end the launcher at once and silently: the window shows for an
// instant, nothing is started, the exit code is 0.
#include "LauncherTest.h"

#include <optional>

namespace e2e {
namespace {

struct SettingsCase {
  const char* name;
  // "{target}" stands for the installed target's path, "{dir}" for its folder; nothing for no file.
  std::optional<std::string> ini;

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

TEST_P(SettingsTest, NoTargetToStartEndsTheLauncherSilently) {
  const std::filesystem::path target = case_.InstallTarget("target\\target.exe", kMainFormLater);
  if (GetParam().ini) {
    case_.WriteIni(Expanded(Expanded(*GetParam().ini, "{target}", target.string()), "{dir}",
                            target.parent_path().string()));
  }
  const Process launcher = StartLauncher();

  ExpectEndsWithin(launcher, kStartTimeout);
  EXPECT_FALSE(PollUntil(1s, [&] { return case_.TargetStarted(); })) << "a target was started";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsTest,
    ::testing::Values(SettingsCase{"NoSettingsFile", std::nullopt}, SettingsCase{"EmptySettingsFile", ""},
                      SettingsCase{"NoDelphiSection", "[Delphi2]\r\nFullPath={target}\r\n"},
                      SettingsCase{"NoFullPathKey", "[Delphi]\r\nFullPath2={target}\r\nPath={target}\r\n"},
                      SettingsCase{"KeyOnlyInALaterSection", "[Delphi]\r\n[Other]\r\nFullPath={target}\r\n"},
                      SettingsCase{"EmptyValue", "[Delphi]\r\nFullPath=\r\n"},
                      SettingsCase{"QuotedEmptyValue", "[Delphi]\r\nFullPath=\"\"\r\n"},
                      SettingsCase{"ValueNamesADirectory", "[Delphi]\r\nFullPath={dir}\r\n"},
                      SettingsCase{"ValueNamesAMissingFile", "[Delphi]\r\nFullPath={dir}\\missing.exe\r\n"}),
    RowName{});

TEST_F(LauncherTest, SettingsFileThatIsADirectoryEndsTheLauncherSilently) {
  case_.InstallTarget("target\\target.exe", kMainFormLater);
  std::filesystem::create_directory(case_.IniPath());
  const Process launcher = StartLauncher();

  ExpectEndsWithin(launcher, kStartTimeout);
  EXPECT_FALSE(PollUntil(1s, [&] { return case_.TargetStarted(); })) << "a target was started";
}

} // namespace
} // namespace e2e
