// The launcher's words in the user's language, under a German locale (the ctest entry's LC_ALL): the
// box about a missing settings file in the words of the German table, and in a vendor's words from
// splashbrand --messages under the vendor's product name.
#include "LauncherTest.h"
#include "MessageFile.h"
#include "support/ToolRun.h"

#include <fstream>
#include <iterator>

namespace e2e {
namespace {

namespace fs = std::filesystem;
using platform::TMessageId;

constexpr LANGID kGerman = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);

// The text of a message in the German table that the launcher is built with.
std::wstring GermanTableText(TMessageId id) {
  std::ifstream in(TestProgramDir() / "e2e-fixtures" / "de-DE.txt", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const splashbrand::MessageFileRead table = splashbrand::ReadMessageFile(
      splashbrand::ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (!table.file) {
    ADD_FAILURE() << "the German table cannot be read: line " << table.line;
    return {};
  }
  for (const splashbrand::MessageText& message : table.file->texts) {
    if (message.id == id) {
      return {message.text.begin(), message.text.end()};
    }
  }
  ADD_FAILURE() << "the German table lacks " << platform::MessageName(id);
  return {};
}

// The text with its {file} filled, and the German full stop after it, as the box rule adds it to a
// text that ends with a letter.
std::wstring InTheBox(std::wstring text, const fs::path& file) {
  const std::size_t at = text.find(L"{file}");
  EXPECT_NE(at, std::wstring::npos) << Utf8(text);
  if (at != std::wstring::npos) {
    text.replace(at, 6, file.wstring());
  }
  EXPECT_TRUE(::IsCharAlphaW(text.back())) << "the rule would add no full stop to " << Utf8(text);
  return text + GermanTableText(TMessageId::FullStop);
}

class LanguageTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Under another interface language the launcher rightly shows other words: that proves nothing.
    ASSERT_EQ(::GetUserDefaultUILanguage(), kGerman)
        << "the user's interface language is not German but 0x" << std::hex << ::GetUserDefaultUILanguage()
        << ": run under LC_ALL=de_DE.UTF-8, with that locale generated (scripts/setup)";
  }

  // Starts the launcher of the case, which has no settings file, and answers its box.
  static ErrorBox BoxOf(const LauncherCase& launcherCase) {
    const Process launcher = launcherCase.StartLauncher();
    const std::optional<ErrorBox> box = WaitForErrorBox(launcher.Id(), kStartTimeout);
    if (!box) {
      ADD_FAILURE() << "the launcher ended without a word";
      return {};
    }
    PressOk(*box);
    const std::optional<DWORD> exitCode = launcher.WaitForExit(kExitBound);
    EXPECT_EQ(exitCode, std::optional<DWORD>(0)) << "the launcher does not end after its box";
    return *box;
  }
};

TEST_F(LanguageTest, TheSettingsFileBoxIsInGerman) {
  const LauncherCase launcherCase;
  const ErrorBox box = BoxOf(launcherCase);
  EXPECT_EQ(Utf8(box.text),
            Utf8(InTheBox(GermanTableText(TMessageId::SettingsFileNotFound), launcherCase.IniPath())));
  EXPECT_EQ(Utf8(box.caption), Utf8(launcherCase.LauncherTitle()));
}

// A German file that rewords one text, branded with the vendor's product name: the box says the
// vendor's words, ended by the German table's full stop, under the product's name.
TEST_F(LanguageTest, AVendorsGermanWordsShowUnderItsProductName) {
  const TempFolder brandFolder;
  const fs::path branded = brandFolder.Path() / L"viewer.exe";
  WriteFile(
      brandFolder.Path() / "de.txt",
      "language=de-DE\n"
      "SettingsFileNotFound=Acme Viewer findet seine Einstellungen nicht: \xE2\x80\x9E{file}\xE2\x80\x9C "
      "fehlt, bitte neu installieren\n");
  const brand::ToolResult run = brand::RunTool(
      TestProgramDir() / "splashbrand.exe",
      {BuiltLauncher().wstring(), branded.wstring(), L"--messages", L"de.txt", L"--product", L"Acme Viewer"},
      brandFolder.Path());
  ASSERT_EQ(run.exitCode, 0u) << run.errors;

  const LauncherCase launcherCase(branded);
  const ErrorBox box = BoxOf(launcherCase);
  EXPECT_EQ(Utf8(box.text),
            Utf8(InTheBox(L"Acme Viewer findet seine Einstellungen nicht: \u201E{file}\u201C fehlt, "
                          L"bitte neu installieren",
                          launcherCase.IniPath())));
  EXPECT_EQ(Utf8(box.caption), "Acme Viewer");
}

} // namespace
} // namespace e2e
