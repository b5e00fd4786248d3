// The launcher's messages: inserts filled, the English table, and the table chosen for the user's
// interface languages.
#include "platform/Message.h"
#include "platform/Errors.h"
#include "platform/ShownMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::TMessageId;

TEST(FillMessage, ReplacesEachNamedInsertAndLeavesEveryOtherBraceAsWritten) {
  const std::vector<platform::TMessageInsert> inserts{{u"file", u"C:\\a {b}.ini"}, {u"key", u"FadeIn"}};
  const struct {
    std::u16string pattern;
    std::u16string filled;
  } cases[] = {
      {u"", u""},
      {u"no inserts", u"no inserts"},
      {u"\u201E{file}\u201C", u"\u201EC:\\a {b}.ini\u201C"},
      {u"{key}{file}{key}", u"FadeInC:\\a {b}.iniFadeIn"},
      {u"{unknown} {key}", u"{unknown} FadeIn"},
      {u"{} {Key} {key", u"{} {Key} {key"},
      {u"{{key}}", u"{FadeIn}"},
      {u"}{key}{", u"}FadeIn{"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::FillMessage(c.pattern, inserts), c.filled);
  }
}

TEST(EnglishText, FillsTheBuiltInEnglishTextAndMakesTheErrorsWords) {
  const platform::TMessage message{TMessageId::CannotOpenFile, {{u"file", u"x.ini"}, {u"reason", u"denied"}}};
  EXPECT_EQ(platform::EnglishText(message), u"Cannot open the file \"x.ini\": denied");
  const platform::EFOpenError error(message);
  EXPECT_STREQ(error.what(), "Cannot open the file \"x.ini\": denied");
  ASSERT_TRUE(error.Message());
  EXPECT_EQ(error.Message()->Id, TMessageId::CannotOpenFile);
  EXPECT_FALSE(platform::EFOpenError("tool's own words").Message());
}

TEST(TableLanguageFor, TakesTheFirstPreferredLanguageATableIsWrittenIn) {
  const struct {
    std::vector<std::u16string> preferred;
    std::u16string_view table;
  } cases[] = {
      {{}, u"en-US"},
      {{u"de-DE"}, u"de-DE"},
      {{u"de-AT"}, u"de-DE"},
      {{u"DE-ch"}, u"de-DE"},
      {{u"fr-CA"}, u"fr-FR"},
      {{u"es-MX"}, u"es-ES"},
      {{u"it-IT"}, u"it-IT"},
      {{u"pt-PT"}, u"pt-BR"},
      {{u"ja-JP"}, u"ja-JP"},
      {{u"zh-CN"}, u"zh-CN"},
      {{u"zh-SG"}, u"zh-CN"},
      {{u"zh-Hans-HK"}, u"zh-CN"},
      {{u"zh"}, u"zh-CN"},
      {{u"zh-TW"}, u"en-US"},
      {{u"zh-Hant-CN"}, u"en-US"},
      {{u"zh-HK", u"ja-JP"}, u"ja-JP"},
      {{u"nl-NL", u"fr-BE", u"de-DE"}, u"fr-FR"},
      {{u"en-GB", u"de-DE"}, u"en-US"},
      {{u"sv-SE"}, u"en-US"},
      {{u""}, u"en-US"},
      {{u"german"}, u"en-US"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::TableLanguageFor(c.preferred).Tag, c.table)
        << testing::PrintToString(c.preferred.size());
  }
}

} // namespace
