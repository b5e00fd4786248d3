// A vendor's file of the launcher's texts: read as the tables are written, and each fault refused with
// its line.
#include "MessageFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace splashbrand {
namespace {

using platform::TMessageId;

MessageFileRead Read(std::string_view text) {
  return ReadMessageFile(ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Utf8(std::u16string_view text) {
  std::string ascii;
  for (const char16_t unit : text) {
    ascii.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  }
  return ascii;
}

TEST(MessageFile, ReadsAnyOfTheNamesInAnyOrderWithTheirLanguage) {
  // A byte-order mark, CR LF, comments and blank lines, a subset of the names out of their order, a
  // text holding "=" and its inserts in another order than the English text's.
  const MessageFileRead read = Read("\xEF\xBB\xBF# Acme's German texts\r\n"
                                    "\r\n"
                                    " \t\r\n"
                                    "language=de-DE\r\n"
                                    "UnexpectedError=Unerwarteter Fehler \xF0\x9F\x9A\x80\r\n"
                                    "ProgramExpanded=(= \xE2\x80\x9E{expanded}\xE2\x80\x9C) {written}\r\n"
                                    "#FullStop=!\r\n"
                                    "FullStop=.");
  ASSERT_TRUE(read.file) << read.line << ": " << Utf8(read.fault);
  EXPECT_EQ(read.file->language.Tag, u"de-DE");
  EXPECT_EQ(read.file->language.LanguageId, 0x0407);
  ASSERT_EQ(read.file->texts.size(), 3u);
  EXPECT_EQ(read.file->texts[0].id, TMessageId::UnexpectedError);
  EXPECT_EQ(read.file->texts[0].text, u"Unerwarteter Fehler \U0001F680");
  EXPECT_EQ(read.file->texts[1].id, TMessageId::ProgramExpanded);
  EXPECT_EQ(read.file->texts[1].text, u"(= \u201E{expanded}\u201C) {written}");
  EXPECT_EQ(read.file->texts[2].id, TMessageId::FullStop);
  EXPECT_EQ(read.file->texts[2].text, u".");
}

TEST(MessageFile, LinesEndInCrLfLfOrCr) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    const std::string text = std::string("language=fr-FR") + end + "NoTimers=Pas de minuteur" + end + end +
                             "OutOfMemory=M\xC3\xA9moire insuffisante" + end;
    const MessageFileRead read = Read(text);
    ASSERT_TRUE(read.file) << read.line << ": " << Utf8(read.fault);
    EXPECT_EQ(read.file->language.LanguageId, 0x040C);
    ASSERT_EQ(read.file->texts.size(), 2u);
    EXPECT_EQ(read.file->texts[1].text, u"M\u00E9moire insuffisante");
  }
}

// A string resource counts its UTF-16 units in 16 bits: 65535 units fit, however many bytes of UTF-8.
TEST(MessageFile, ATextFitsAStringResourceOrIsRefused) {
  std::string umlauts;
  for (int unit = 0; unit < 65535; ++unit) {
    umlauts += "\xC3\xA4";
  }
  const MessageFileRead fits = Read("language=de-DE\nUnexpectedError=" + umlauts + "\n");
  ASSERT_TRUE(fits.file) << Utf8(fits.fault);
  EXPECT_EQ(fits.file->texts[0].text.size(), 65535u);
  std::string rockets;
  for (int rocket = 0; rocket < 32768; ++rocket) {
    rockets += "\xF0\x9F\x9A\x80";
  }
  const MessageFileRead refused = Read("language=de-DE\nUnexpectedError=" + rockets + "\n");
  EXPECT_FALSE(refused.file);
  EXPECT_EQ(refused.line, 2u);
  EXPECT_EQ(Utf8(refused.fault),
            "UnexpectedError is longer than the 65535 UTF-16 units a string resource holds");
}

struct RefusedRow {
  const char* name;
  std::string text;
  std::size_t line;
  const char* fault;

  friend void PrintTo(const RefusedRow& row, std::ostream* out) { *out << row.name; }
};

class MessageFileRefused : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(MessageFileRefused, SaysTheLineAndTheFault) {
  const MessageFileRead read = Read(GetParam().text);
  EXPECT_FALSE(read.file);
  EXPECT_EQ(read.line, GetParam().line);
  EXPECT_EQ(Utf8(read.fault), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MessageFileRefused,
    ::testing::Values(
        RefusedRow{"NotUtf8",
                   "language=de-DE\nOutOfMemory=Speicher \xFC"
                   "berlauf\n",
                   2, "is not UTF-8: save the file as UTF-8 text"},
        RefusedRow{"EncodedSurrogate", "language=de-DE\n# \xED\xA0\x80\n", 2,
                   "is not UTF-8: save the file as UTF-8 text"},
        RefusedRow{"Utf16", std::string("\xFF\xFEl\0a\0", 6), 1,
                   "holds a NUL character: save the file as UTF-8 text"},
        RefusedRow{"NoEquals", "language=de-DE\nOutOfMemory: Speicher\n", 2,
                   "holds no \"=\": each line is name=text"},
        RefusedRow{
            "NoLanguage", "# de-DE\nOutOfMemory=Speicher\n", 0,
            "names no language: it needs the line language=TAG, TAG one of en-US, de-DE, fr-FR, es-ES, "
            "it-IT, pt-BR, ja-JP, zh-CN"},
        RefusedRow{
            "UnknownLanguage", "\nlanguage=de-AT\n", 2,
            "the language \"de-AT\" is none of en-US, de-DE, fr-FR, es-ES, it-IT, pt-BR, ja-JP, zh-CN"},
        RefusedRow{
            "LanguageInOtherCase", "language=de-de\n", 1,
            "the language \"de-de\" is none of en-US, de-DE, fr-FR, es-ES, it-IT, pt-BR, ja-JP, zh-CN"},
        RefusedRow{"LanguageTwice", "language=de-DE\nNoTimers=Keine\nlanguage=fr-FR\n", 3,
                   "gives the language a second time, first on line 1"},
        RefusedRow{"UnknownName", "language=de-DE\nGreeting=Hallo\n", 2,
                   "\"Greeting\" is no message of the launcher"},
        RefusedRow{"NameWithABlank", "language=de-DE\nNoTimers =Keine\n", 2,
                   "\"NoTimers \" is no message of the launcher"},
        RefusedRow{"NameTwice", "language=de-DE\nNoTimers=Keine\n\nNoTimers=Keine Zeitgeber\n", 4,
                   "NoTimers is given a second time, first on line 2"},
        RefusedRow{"EmptyText", "language=de-DE\nNoTimers=\n", 2,
                   "NoTimers has no text: leave the line out to keep the launcher's own"},
        RefusedRow{"InsertDropped", "language=de-DE\nSettingsFileNotFound=Keine Einstellungen\n", 2,
                   "SettingsFileNotFound drops the insert {file} of its English text"},
        RefusedRow{"InsertAdded", "language=de-DE\nNoTimers=Keine Zeitgeber f\xC3\xBCr {file}\n", 2,
                   "NoTimers adds the insert {file}, which its English text does not hold"},
        RefusedRow{"InsertRenamed", "language=de-DE\nSettingsFileNotFound=Keine Datei {datei}\n", 2,
                   "SettingsFileNotFound adds the insert {datei}, which its English text does not hold"},
        RefusedRow{"InsertTwice", "language=de-DE\nSettingsFileNotFound={file} fehlt: {file}\n", 2,
                   "SettingsFileNotFound holds the insert {file} twice, its English text once"},
        RefusedRow{"InsertOnceOfTwo", "language=de-DE\nProgramExpanded={written}\n", 2,
                   "ProgramExpanded drops the insert {expanded} of its English text"},
        RefusedRow{"OpenBrace", "language=de-DE\nNoTimers=Keine {Zeitgeber\n", 2,
                   "NoTimers holds a brace that marks no insert: an insert is {name}, in lower-case letters"},
        RefusedRow{"CloseBrace", "language=de-DE\nNoTimers=Keine} Zeitgeber\n", 2,
                   "NoTimers holds a brace that marks no insert: an insert is {name}, in lower-case letters"},
        RefusedRow{
            "InsertInUpperCase", "language=de-DE\nSettingsFileNotFound={File}\n", 2,
            "SettingsFileNotFound holds a brace that marks no insert: an insert is {name}, in lower-case "
            "letters"},
        RefusedRow{
            "InsertInDoubleBraces", "language=de-DE\nSettingsFileNotFound={{file}}\n", 2,
            "SettingsFileNotFound holds a brace that marks no insert: an insert is {name}, in lower-case "
            "letters"}),
    [](const ::testing::TestParamInfo<RefusedRow>& row) { return std::string(row.param.name); });

#if defined(SPLASH_MESSAGES_DIR)
// The tables the launcher is built with read by the same rules as a vendor's file, each complete and in
// the language its file's name says.
TEST(MessageFile, ReadsEveryTableTheLauncherIsBuiltWith) {
  for (const platform::TMessageLanguage& language : platform::kMessageLanguages) {
    const std::string tag(language.Tag.begin(), language.Tag.end());
    std::ifstream in(std::string(SPLASH_MESSAGES_DIR) + "/" + tag + ".txt", std::ios::binary);
    ASSERT_TRUE(in) << tag;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const MessageFileRead read = Read(bytes);
    ASSERT_TRUE(read.file) << tag << ":" << read.line << ": " << Utf8(read.fault);
    EXPECT_EQ(read.file->language.LanguageId, language.LanguageId) << tag;
    ASSERT_EQ(read.file->texts.size(), platform::kMessageCount) << tag;
    for (std::size_t place = 0; place < platform::kMessageCount; ++place) {
      EXPECT_EQ(read.file->texts[place].id, static_cast<TMessageId>(place)) << tag;
    }
  }
}
#endif

} // namespace
} // namespace splashbrand
