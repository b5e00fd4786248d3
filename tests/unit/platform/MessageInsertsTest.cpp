// A system message's inserts filled: every %1 by the subject, and no insert left as written.
#include "platform/MessageInserts.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct InsertCase {
  std::u16string message;
  std::u16string filled;
};

TEST(FillMessageInserts, PutsTheSubjectInPlaceOfTheFirstInsertAndLeavesNoInsertAsWritten) {
  const std::u16string subject = u"C:\\Docs\\100% readme.txt";
  const InsertCase cases[] = {
      {u"%1 is not a valid Win32 application.", subject + u" is not a valid Win32 application."},
      {u"Bad EXE format for %1.", u"Bad EXE format for " + subject + u"."},
      {u"%1 and again %1", subject + u" and again " + subject},
      {u"The file %1!s! is in use", u"The file " + subject + u" is in use"},
      {u"Copy %1 to %2 failed", u"Copy " + subject + u" to  failed"},
      {u"Insert %12 here", u"Insert  here"},
      {u"100%% done%. Next%nline", u"100% done. Next\r\nline"},
      {u"Ends here%0 and not here", u"Ends here"},
      {u"Unfinished %", u"Unfinished "},
      {u"Unclosed %1!s", u"Unclosed " + subject},
      {u"No inserts at all", u"No inserts at all"},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(platform::WideToAnsi(c.message));
    EXPECT_EQ(platform::details::FillMessageInserts(c.message, subject), c.filled);
  }
}

} // namespace
