// Messages read from the running program's string tables, as the launcher reads its own: the test
// program carries the launcher's tables and runs under an English and under a Japanese locale.
#include "platform/ShownMessage.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

using platform::TMessageId;

const platform::TMessage kCannotOpen{TMessageId::CannotOpenFile,
                                     {{u"file", u"x.ini"}, {u"reason", u"denied"}}};

TEST(ShownText, ComesFromTheTableOfTheUsersInterfaceLanguage) {
  switch (PRIMARYLANGID(::GetUserDefaultUILanguage())) {
  case LANG_JAPANESE:
    EXPECT_EQ(platform::ShownText({TMessageId::FullStop, {}}), u"\u3002");
    EXPECT_EQ(platform::ShownText(kCannotOpen),
              u"\u30D5\u30A1\u30A4\u30EB\u300Cx.ini\u300D\u3092\u958B\u3051\u307E\u305B\u3093\u3002denied");
    break;
  case LANG_ENGLISH:
    EXPECT_EQ(platform::ShownText({TMessageId::FullStop, {}}), u".");
    EXPECT_EQ(platform::ShownText(kCannotOpen), platform::EnglishText(kCannotOpen));
    break;
  default:
    FAIL() << "the test runs under an English or a Japanese locale, not under language "
           << ::GetUserDefaultUILanguage();
  }
}

// Each message's string id is its place in the tables: the English table gives every message the
// code's English text, and the Japanese one a text of its own.
TEST(ShownText, ReadsEachMessageFromItsOwnString) {
  const bool japanese = PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE;
  for (std::size_t place = 0; place < platform::kMessageCount; ++place) {
    const platform::TMessage message{static_cast<TMessageId>(place), {}};
    if (japanese) {
      EXPECT_NE(platform::ShownText(message), platform::EnglishText(message))
          << platform::MessageName(message.Id);
    } else {
      EXPECT_EQ(platform::ShownText(message), platform::EnglishText(message))
          << platform::MessageName(message.Id);
    }
  }
}

} // namespace
