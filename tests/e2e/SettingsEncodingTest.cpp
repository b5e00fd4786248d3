// A settings file saved as UTF-8 or UTF-16 names a program in a folder, and a caption, in a script the
// ANSI code page cannot write: the launcher shows that caption and starts that program. A file in no
// encoding is reported, never read in part.
#include "LauncherTest.h"

namespace e2e {
namespace {

enum class Encoding { Utf8, Utf16Le };

struct EncodingCase {
  const char* name;
  Encoding encoding;

  friend void PrintTo(const EncodingCase& row, std::ostream* out) { *out << row.name; }
};

const std::wstring kFolder = L"\u0414\u043e\u043c";
const std::wstring kCaption = L"\u0412\u044c\u044e\u0435\u0440";

bool AnsiCodePageWrites(const std::wstring& text) {
  BOOL usedDefault = FALSE;
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                        nullptr, &usedDefault);
  return !usedDefault;
}

std::string Utf8(const std::wstring& text) {
  std::string bytes(
      static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                                     nullptr, 0, nullptr, nullptr)),
      '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(),
                        static_cast<int>(bytes.size()), nullptr, nullptr);
  return bytes;
}

// The text as the file stores it: UTF-8 without a mark (a plain editor's save), or UTF-16 LE with its
// mark (the system's own profile functions' and an editor's "Unicode").
std::string Stored(Encoding encoding, const std::wstring& text) {
  if (encoding == Encoding::Utf8) {
    return Utf8(text);
  }
  std::string bytes = "\xFF\xFE";
  for (const wchar_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

class SettingsEncodingTest : public LauncherTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(SettingsEncodingTest, StartsTheProgramTheFileNamesInAnyScriptUnderTheCaptionItGives) {
  if (AnsiCodePageWrites(kFolder)) {
    GTEST_SKIP() << "the ANSI code page " << ::GetACP()
                 << " writes the folder's name; the case needs one that cannot";
  }
  const std::wstring target = case_.InstallTarget(kFolder + L"\\target.exe", kMainFormLater).wstring();
  case_.WriteIni(Stored(GetParam().encoding, L"[Splash]\r\nCaption=" + kCaption +
                                                 L"\r\n[Delphi]\r\nFullPath=" + target + L"\r\n"));
  const Process launcher = StartLauncher();

  const std::optional<HWND> splash = WaitForVisibleWindow(launcher.Id(), kCaption, kStartTimeout);
  ASSERT_TRUE(splash) << "no splash under the caption the settings give";
  const std::optional<TargetRecord> record = case_.WaitForTargetRecord(kStartTimeout);
  ASSERT_TRUE(record) << "the program was not started";
  EXPECT_EQ(record->commandLine, "\"" + Utf8(target) + "\" /ns");
  ASSERT_TRUE(WaitForVisibleWindowOfClass(record->processId, L"TMainForm", kStartTimeout));
  ExpectSplashGoesAndLauncherEnds(launcher, *splash);
}

// Read in part, such a file could start the wrong program or none: the launcher says so and ends.
TEST_F(LauncherTest, ASettingsFileThatIsNoTextIsReportedAndTheLauncherEnds) {
  const std::string settings = Stored(
      Encoding::Utf16Le, L"[Delphi]\r\nFullPath=" +
                             case_.InstallTarget("target\\target.exe", kMainFormLater).wstring() + L"\r\n");
  case_.WriteIni(settings + "\n");
  const Process launcher = StartLauncher();

  const std::optional<ErrorBox> box = WaitForErrorBox(launcher.Id(), kStartTimeout);
  ASSERT_TRUE(box) << "no error box";
  EXPECT_NE(box->text.find(case_.IniPath().filename().wstring()), std::wstring::npos)
      << "the message names no settings file: " << Utf8(box->text);
  ExpectErrorBoxEnds(launcher, *box);
}

INSTANTIATE_TEST_SUITE_P(Encodings, SettingsEncodingTest,
                         ::testing::Values(EncodingCase{"Utf8", Encoding::Utf8},
                                           EncodingCase{"Utf16Le", Encoding::Utf16Le}),
                         RowName{});

} // namespace
} // namespace e2e
