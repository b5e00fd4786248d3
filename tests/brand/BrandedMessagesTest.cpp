// splashbrand --messages and --product, read back with the system's resource calls: the texts given
// replace the launcher's in their language only, every other string is kept, a block the exe lacks is
// made, and the product's name is the error box's title (string 2).
#include "support/ExeInspection.h"
#include "support/LauncherCase.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

#include "platform/MessageCatalog.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace brand {
namespace {

namespace fs = std::filesystem;
using platform::TMessageId;

constexpr WORD kGerman = 0x0407;
constexpr WORD kFrench = 0x040C;
constexpr WORD kUsEnglish = 0x0409;
constexpr WORD kCaptionId = 1;
constexpr WORD kTitleId = 2;

WORD StringId(TMessageId id) {
  return static_cast<WORD>(platform::kFirstMessageStringId + static_cast<WORD>(id));
}

// Texts in both of the launcher's message blocks, the first string of a block and the last message.
const std::map<TMessageId, std::wstring> kGermanTexts = {
    {TMessageId::FullStop, L"!"},
    {TMessageId::SettingsFileNotFound, L"Acme Viewer findet \u201E{file}\u201C nicht \U0001F680"},
    {TMessageId::UnexpectedError, L"Unerwarteter Fehler in Acme Viewer"},
};
const std::map<TMessageId, std::wstring> kFrenchTexts = {
    {TMessageId::CannotStartProgram, L"Acme Viewer ne d\u00E9marre pas \u00AB {program} \u00BB : {reason}"},
};

class BrandedMessagesTest : public ::testing::Test {
protected:
  // IN branded into OUT with the German and French files and the product's name.
  void Brand(const fs::path& in) {
    e2e::WriteFile(folder_.Path() / "de.txt",
                   "\xEF\xBB\xBF# Acme\r\nlanguage=de-DE\r\n"
                   "UnexpectedError=Unerwarteter Fehler in Acme Viewer\r\n"
                   "SettingsFileNotFound=Acme Viewer findet \xE2\x80\x9E{file}\xE2\x80\x9C "
                   "nicht \xF0\x9F\x9A\x80\r\n"
                   "FullStop=!\r\n");
    e2e::WriteFile(folder_.Path() / "fr.txt",
                   "language=fr-FR\nCannotStartProgram=Acme Viewer ne d\xC3\xA9marre "
                   "pas \xC2\xAB {program} \xC2\xBB : {reason}\n");
    const ToolResult run = RunTool(e2e::TestProgramDir() / "splashbrand.exe",
                                   {in.wstring(), out_.wstring(), L"--messages", L"de.txt", L"--product",
                                    L"Acme Viewer", L"--messages", L"fr.txt"},
                                   folder_.Path());
    ASSERT_EQ(run.exitCode, 0u) << run.errors;
    EXPECT_EQ(run.errors, "");
  }

  e2e::TempFolder folder_;
  fs::path out_ = folder_.Path() / L"Acme Viewer.exe";
};

TEST_F(BrandedMessagesTest, ReplacesTheTextsGivenInTheirLanguageAndKeepsEveryOther) {
  const fs::path launcher = e2e::TestProgramDir() / SPLASH_LAUNCHER_FILE;
  Brand(launcher);
  ASSERT_FALSE(HasFatalFailure());
  for (const platform::TMessageLanguage& language : platform::kMessageLanguages) {
    const std::map<TMessageId, std::wstring>* given = language.LanguageId == kGerman   ? &kGermanTexts
                                                      : language.LanguageId == kFrench ? &kFrenchTexts
                                                                                       : nullptr;
    for (std::size_t index = 0; index < platform::kMessageCount; ++index) {
      const auto id = static_cast<TMessageId>(index);
      const std::optional<std::wstring> text = StringResource(out_, StringId(id), language.LanguageId);
      const auto replaced = given ? given->find(id) : kGermanTexts.end();
      if (given && replaced != given->end()) {
        EXPECT_EQ(text, replaced->second) << platform::MessageName(id);
      } else {
        const std::optional<std::wstring> kept = StringResource(launcher, StringId(id), language.LanguageId);
        ASSERT_TRUE(kept && !kept->empty()) << "the launcher lacks " << platform::MessageName(id);
        EXPECT_EQ(text, kept) << platform::MessageName(id) << " changed";
      }
    }
    if (!given) {
      for (const WORD block : {WORD{2}, WORD{3}}) {
        EXPECT_TRUE(ResourceBytes(out_, RT_STRING, MAKEINTRESOURCEW(block), language.LanguageId) ==
                    ResourceBytes(launcher, RT_STRING, MAKEINTRESOURCEW(block), language.LanguageId))
            << "block " << block << " of another language changed";
      }
    }
  }
  EXPECT_EQ(StringResource(out_, kCaptionId, kUsEnglish), StringResource(launcher, kCaptionId, kUsEnglish));
  EXPECT_EQ(StringResource(out_, kTitleId, kUsEnglish), L"Acme Viewer");
}

// An exe without a string table (the scripted target) gets the blocks the texts and the title need,
// in their languages, with nothing else in them.
TEST_F(BrandedMessagesTest, MakesTheBlocksAnExeLacks) {
  const fs::path in = e2e::TestProgramDir() / "e2e_target.exe";
  for (const WORD block : {WORD{1}, WORD{2}, WORD{3}}) {
    ASSERT_EQ(ResourceLanguages(in, RT_STRING, MAKEINTRESOURCEW(block)), std::set<WORD>());
  }
  Brand(in);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(ResourceLanguages(out_, RT_STRING, MAKEINTRESOURCEW(1)), std::set<WORD>{kUsEnglish});
  EXPECT_EQ(ResourceLanguages(out_, RT_STRING, MAKEINTRESOURCEW(2)), (std::set<WORD>{kGerman, kFrench}));
  EXPECT_EQ(ResourceLanguages(out_, RT_STRING, MAKEINTRESOURCEW(3)), std::set<WORD>{kGerman});
  EXPECT_EQ(StringResource(out_, kTitleId, kUsEnglish), L"Acme Viewer");
  EXPECT_EQ(StringResource(out_, kCaptionId, kUsEnglish), L"");
  for (const auto& [id, text] : kGermanTexts) {
    EXPECT_EQ(StringResource(out_, StringId(id), kGerman), text) << platform::MessageName(id);
  }
  EXPECT_EQ(StringResource(out_, StringId(TMessageId::NoTimers), kGerman), L"");
  EXPECT_EQ(StringResource(out_, StringId(TMessageId::CannotStartProgram), kFrench),
            kFrenchTexts.at(TMessageId::CannotStartProgram));
}

} // namespace
} // namespace brand
