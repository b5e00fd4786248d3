// Bad input to splashbrand: a clear message, exit code 2, and nothing written (no OUT.exe, no file
// left beside it, IN.exe as it was).
#include "support/ExeInspection.h"
#include "support/InputFixtures.h"
#include "support/LauncherCase.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <fstream>

namespace brand {
namespace {

namespace fs = std::filesystem;

// Names in a row stand for files of the case: IN is a copy of the launcher, OUT the output in the
// same folder, MESSAGES a file of the row's texts and GERMAN one of a German text, and the others are
// fixtures.
struct ErrorRow {
  const char* name;
  std::vector<std::wstring> arguments;
  const char* message; // a part of the message
  std::string messages = {};
};

void PrintTo(const ErrorRow& row, std::ostream* out) {
  *out << row.name;
}

class SplashBrandErrorsTest : public ::testing::TestWithParam<ErrorRow> {
protected:
  std::wstring Resolve(const std::wstring& argument) {
    const fs::path fixtures = e2e::TestProgramDir() / "brand-fixtures";
    const std::map<std::wstring, fs::path> files = {
        {L"IN", in_},
        {L"OUT", out_},
        {L"IN-UPPER", folder_.Path() / L"LAUNCHER.EXE"},
        {L"MISSING", folder_.Path() / L"missing.exe"},
        {L"FOLDER", folder_.Path()},
        {L"PNG", fixtures / "splash.png"},
        {L"ICO", fixtures / "brand.ico"},
        {L"SHORT-DIRECTORY", fixtures / "brand-short-directory.ico"},
        {L"IMAGE-PAST-END", fixtures / "brand-image-past-end.ico"},
        {L"MISSING-ICO", folder_.Path() / L"missing.ico"},
    };
    if (const auto found = files.find(argument); found != files.end()) {
      return found->second.wstring();
    }
    // Inputs made for the case, in a folder of their own.
    const fs::path launcher = e2e::TestProgramDir() / SPLASH_LAUNCHER_FILE;
    const fs::path made = made_.Path() / (argument + (argument.starts_with(L"IN-") ? L".exe" : L".ico"));
    if (argument == L"MESSAGES" || argument == L"GERMAN") {
      const fs::path file = made_.Path() / (argument == L"MESSAGES" ? L"messages.txt" : L"german.txt");
      e2e::WriteFile(file,
                     argument == L"MESSAGES" ? GetParam().messages : "language=de-DE\nNoTimers=Keine\n");
      return file.wstring();
    }
    if (argument == L"IN-FULL-VERSION") {
      // Within a few hundred bytes of the version format's 64 KiB.
      CopyWithResource(launcher, made, RT_VERSION, 1, VersionBlockWithDescription(32400));
    } else if (argument == L"IN-DEEP-VERSION") {
      CopyWithResource(launcher, made, RT_VERSION, 1, NestedVersionBlock(8000));
    } else if (argument == L"IN-VERSION-PAST-END") {
      CopyWithVersionSize(launcher, made, 0x7FFFFFF0);
    } else if (argument == L"IN-OTHER-ICON") {
      CopyWithResource(launcher, made, RT_ICON, 60000, Bytes(40, 1));
    } else if (argument == L"ICO-65535-IMAGES") {
      WriteIcoOfImages(made, 0xFFFF);
    } else {
      return argument;
    }
    return made.wstring();
  }

  e2e::TempFolder folder_;
  e2e::TempFolder made_;
  fs::path in_ = folder_.Path() / L"launcher.exe";
  fs::path out_ = folder_.Path() / L"out.exe";
};

TEST_P(SplashBrandErrorsTest, RefusesAndWritesNothing) {
  fs::copy_file(e2e::TestProgramDir() / SPLASH_LAUNCHER_FILE, in_);
  std::vector<std::wstring> arguments;
  for (const std::wstring& argument : GetParam().arguments) {
    arguments.push_back(Resolve(argument));
  }
  ASSERT_FALSE(HasFatalFailure());
  std::map<std::wstring, Bytes> inputsBefore;
  for (const std::wstring& argument : arguments) {
    if (fs::is_regular_file(argument)) {
      inputsBefore[argument] = FileBytes(argument);
    }
  }

  const ToolResult run = RunTool(e2e::TestProgramDir() / "splashbrand.exe", arguments, folder_.Path());

  EXPECT_EQ(run.exitCode, 2u) << run.errors;
  EXPECT_TRUE(run.errors.starts_with("splashbrand: ")) << run.errors;
  EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(out_));
  for (const auto& [input, bytes] : inputsBefore) {
    EXPECT_TRUE(FileBytes(input) == bytes) << fs::path(input).filename() << " was changed";
  }
  std::vector<fs::path> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path())) {
    left.push_back(entry.path().filename());
  }
  EXPECT_EQ(left, std::vector<fs::path>{in_.filename()});
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, SplashBrandErrorsTest,
    ::testing::Values(
        ErrorRow{"NoArguments", {}, "give IN.exe and OUT.exe"},
        ErrorRow{"OnlyIn", {L"IN"}, "give IN.exe and OUT.exe"},
        ErrorRow{"ThreeFiles", {L"IN", L"OUT", L"OUT"}, "give IN.exe and OUT.exe"},
        ErrorRow{"UnknownOption", {L"IN", L"OUT", L"--colour", L"red"}, "unknown option --colour"},
        ErrorRow{"OptionWithoutValue", {L"IN", L"OUT", L"--product"}, "--product needs a value"},
        ErrorRow{"OptionTwice", {L"IN", L"OUT", L"--product", L"a", L"--product", L"b"}, "given twice"},
        ErrorRow{"VersionOfThreeNumbers", {L"IN", L"OUT", L"--version", L"1.2.3"}, "not four numbers"},
        ErrorRow{"VersionOfFiveNumbers", {L"IN", L"OUT", L"--version", L"1.2.3.4.5"}, "not four numbers"},
        ErrorRow{"VersionNumberTooLarge", {L"IN", L"OUT", L"--version", L"1.2.3.65536"}, "at most 65535"},
        ErrorRow{"VersionWithLetters", {L"IN", L"OUT", L"--version", L"1.2.3.a"}, "not four numbers"},
        ErrorRow{"VersionEmptyNumber", {L"IN", L"OUT", L"--version", L"1..3.4"}, "not four numbers"},
        ErrorRow{"MissingIn", {L"MISSING", L"OUT"}, "missing.exe: cannot be read"},
        ErrorRow{"InIsAFolder", {L"FOLDER", L"OUT"}, "cannot be read"},
        ErrorRow{"InIsNoExecutable", {L"PNG", L"OUT"}, "not a Windows executable"},
        ErrorRow{"OutIsIn", {L"IN", L"IN"}, "is IN.exe"},
        ErrorRow{"OutIsInSpelledOtherwise", {L"IN", L"IN-UPPER"}, "is IN.exe"},
        ErrorRow{"MissingIcon", {L"IN", L"OUT", L"--icon", L"MISSING-ICO"}, "missing.ico: cannot be read"},
        ErrorRow{"IconIsAPng", {L"IN", L"OUT", L"--icon", L"PNG"}, "not an .ico file"},
        ErrorRow{"IconDirectoryPastTheEnd", {L"IN", L"OUT", L"--icon", L"SHORT-DIRECTORY"}, "truncated"},
        ErrorRow{"IconImagePastTheEnd", {L"IN", L"OUT", L"--icon", L"IMAGE-PAST-END"}, "image 2 lies past"},
        ErrorRow{"VersionPastItsLengths",
                 {L"IN-FULL-VERSION", L"OUT", L"--company", std::wstring(2000, L'c')},
                 "its version information, branded, would be longer than the 65535 bytes its format holds"},
        ErrorRow{
            "VersionNestedThousandsDeep", {L"IN-DEEP-VERSION", L"OUT"}, "nests more than 32 levels deep"},
        ErrorRow{"VersionPastTheEndOfTheFile",
                 {L"IN-VERSION-PAST-END", L"OUT"},
                 "its version information runs past the end of the file"},
        ErrorRow{"IconOfMoreImagesThanFreeIds",
                 {L"IN-OTHER-ICON", L"OUT", L"--icon", L"ICO-65535-IMAGES"},
                 "holds 65535 images, more than the 65534 icon ids"},
        // Files of texts: the file, the line and the fault.
        ErrorRow{"MessagesWithoutAFile", {L"IN", L"OUT", L"--messages"}, "--messages needs a value"},
        ErrorRow{
            "MessagesMissing", {L"IN", L"OUT", L"--messages", L"MISSING"}, "missing.exe: cannot be read"},
        ErrorRow{"MessagesNotUtf8",
                 {L"IN", L"OUT", L"--messages", L"MESSAGES"},
                 "messages.txt:2: is not UTF-8",
                 "language=de-DE\r\nOutOfMemory=Speicher\xFC"
                 "berlauf\r\n"},
        ErrorRow{"MessagesLineWithoutEquals",
                 {L"IN", L"OUT", L"--messages", L"MESSAGES"},
                 "messages.txt:3: holds no \"=\"",
                 "# Acme\nlanguage=de-DE\nOutOfMemory: Speicher\n"},
        ErrorRow{"MessagesWithoutALanguage",
                 {L"IN", L"OUT", L"--messages", L"MESSAGES"},
                 "messages.txt: names no language",
                 "OutOfMemory=Speicher\n"},
        ErrorRow{"MessagesOfAnUnknownLanguage",
                 {L"IN", L"OUT", L"--messages", L"MESSAGES"},
                 "messages.txt:1: the language \"ko-KR\" is none of en-US, de-DE",
                 "language=ko-KR\n"},
        ErrorRow{"MessagesOfAnUnknownName",
                 {L"IN", L"OUT", L"--messages", L"MESSAGES"},
                 "messages.txt:2: \"Greeting\" is no message of the launcher",
                 "language=de-DE\nGreeting=Hallo\n"},
        ErrorRow{"MessagesNameTwice",
                 {L"IN", L"OUT", L"--messages", L"MESSAGES"},
                 "messages.txt:3: NoTimers is given a second time, first on line 2",
                 "language=de-DE\nNoTimers=Keine\nNoTimers=Keine Zeitgeber\n"},
        ErrorRow{"MessagesEmptyText",
                 {L"IN", L"OUT", L"--messages", L"MESSAGES"},
                 "messages.txt:2: NoTimers has no text",
                 "language=de-DE\nNoTimers=\n"},
        ErrorRow{"MessagesMissingInsert",
                 {L"IN", L"OUT", L"--messages", L"MESSAGES"},
                 "messages.txt:2: SettingsFileNotFound drops the insert {file} of its English text",
                 "language=de-DE\nSettingsFileNotFound=Keine Einstellungen\n"},
        ErrorRow{"MessagesAddedInsert",
                 {L"IN", L"OUT", L"--messages", L"MESSAGES"},
                 "messages.txt:2: NoTimers adds the insert {file}",
                 "language=de-DE\nNoTimers=Keine Zeitgeber: {file}\n"},
        ErrorRow{"MessagesInsertTwice",
                 {L"IN", L"OUT", L"--messages", L"MESSAGES"},
                 "messages.txt:2: PictureNotPng holds the insert {file} twice, its English text once",
                 "language=de-DE\nPictureNotPng={file} ist kein PNG: {file}\n"},
        ErrorRow{"MessagesBraceOfNoInsert",
                 {L"IN", L"OUT", L"--messages", L"MESSAGES"},
                 "messages.txt:2: PictureNotPng holds a brace that marks no insert",
                 "language=de-DE\nPictureNotPng={File} ist kein PNG {file}\n"},
        ErrorRow{"MessagesTextTooLong",
                 {L"IN", L"OUT", L"--messages", L"MESSAGES"},
                 "messages.txt:2: NoTimers is longer than the 65535 UTF-16 units a string resource holds",
                 "language=de-DE\nNoTimers=" + std::string(65536, 'x') + "\n"},
        ErrorRow{"MessagesOfOneLanguageTwice",
                 {L"IN", L"OUT", L"--messages", L"GERMAN", L"--messages", L"GERMAN"},
                 "german.txt: its language de-DE is that of"}),
    [](const ::testing::TestParamInfo<ErrorRow>& row) { return std::string(row.param.name); });

// A refused file of texts leaves an OUT.exe that exists already as it was.
TEST(SplashBrandOutput, ARefusedFileOfTextsLeavesAnExistingOutputAsItWas) {
  e2e::TempFolder folder;
  const fs::path out = folder.Path() / L"out.exe";
  const fs::path texts = folder.Path() / L"texts.txt";
  e2e::WriteFile(out, "an older file");
  e2e::WriteFile(texts, "language=de-DE\nCannotStartProgram=Kann {program} nicht starten\n");
  const ToolResult run = RunTool(e2e::TestProgramDir() / "splashbrand.exe",
                                 {(e2e::TestProgramDir() / SPLASH_LAUNCHER_FILE).wstring(), out.wstring(),
                                  L"--messages", texts.wstring()},
                                 folder.Path());
  EXPECT_EQ(run.exitCode, 2u) << run.errors;
  EXPECT_NE(run.errors.find("texts.txt:2: CannotStartProgram drops the insert {reason}"), std::string::npos)
      << run.errors;
  const Bytes kept = FileBytes(out);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "an older file");
}

// An OUT.exe that exists already is replaced only by a complete branded copy.
TEST(SplashBrandOutput, ReplacesAnExistingOutputWhole) {
  e2e::TempFolder folder;
  const fs::path out = folder.Path() / L"out.exe";
  std::ofstream(out, std::ios::binary) << "an older file";
  const ToolResult run = RunTool(
      e2e::TestProgramDir() / "splashbrand.exe",
      {(e2e::TestProgramDir() / SPLASH_LAUNCHER_FILE).wstring(), out.wstring(), L"--version", L"9.8.7.6"},
      folder.Path());
  ASSERT_EQ(run.exitCode, 0u) << run.errors;
  const std::optional<VersionInfo> info = ReadVersionInfo(out);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->fileVersion, (std::array<WORD, 4>{9, 8, 7, 6}));
  EXPECT_EQ(info->strings.at(L"FileVersion"), L"9.8.7.6");
  EXPECT_EQ(info->strings.at(L"OriginalFilename"), L"out.exe");
  EXPECT_EQ(info->strings.at(L"FileDescription"), L"Splash screen launcher") << "an unbranded string changed";
}

} // namespace
} // namespace brand
