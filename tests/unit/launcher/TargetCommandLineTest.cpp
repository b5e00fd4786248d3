// The target's command line: its path quoted once, the switch, then the arguments taken after the
// launcher's own name.
#include "launcher/start/TargetCommandLine.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <string>

using namespace launcher::start;

namespace {

struct CommandLineCase {
  std::u16string targetPath;
  std::u16string arguments;
  std::u16string expected;
};

TEST(TargetCommandLine, QuotesThePathOnceAppendsTheSwitchAndThenTheArguments) {
  const CommandLineCase cases[] = {
      {u"C:\\Program Files\\Example\\Example.exe", u"", u"\"C:\\Program Files\\Example\\Example.exe\" /ns"},
      {u"\"C:\\Example.exe\"", u"", u"\"C:\\Example.exe\" /ns"},
      {u"\"C:\\Example.exe", u"", u"\"C:\\Example.exe\" /ns"},
      {u"C:\\Example.exe\"", u"", u"\"C:\\Example.exe\" /ns"},
      {u"", u"", u"\" /ns"},
      {u"C:\\Example.exe", u"\"C:\\Docs\\plan.xyz\"", u"\"C:\\Example.exe\" /ns \"C:\\Docs\\plan.xyz\""},
      {u"C:\\Example.exe", u"a  \"b\\\" c\"  ", u"\"C:\\Example.exe\" /ns a  \"b\\\" c\"  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::WideToAnsi(c.targetPath));
    EXPECT_EQ(TargetCommandLine(c.targetPath, c.arguments), c.expected);
  }
}

struct ArgumentsCase {
  std::u16string commandLine;
  std::u16string arguments;
};

TEST(ArgumentsAfterProgramName, SkipsTheNameAsTheSystemReadsItAndTheBlanksAfterIt) {
  const ArgumentsCase cases[] = {
      {u"", u""},
      {u"launcher.exe", u""},
      {u"launcher.exe   \t ", u""},
      {u"\"C:\\My Apps\\launcher.exe\"", u""},
      {u"\"C:\\My Apps\\launcher.exe\"  ", u""},
      {u"launcher.exe C:\\plan.xyz", u"C:\\plan.xyz"},
      {u"\"C:\\My Apps\\launcher.exe\" \"C:\\Docs\\plan  two.xyz\" /x", u"\"C:\\Docs\\plan  two.xyz\" /x"},
      // A quoted name ends at its closing quote, even with text right behind it.
      {u"\"C:\\launcher.exe\"arg", u"arg"},
      // An unquoted name ends at the first blank or tab, quotes within it included.
      {u"C:\\la\"un cher.exe\" x", u"cher.exe\" x"},
      {u"launcher.exe\targ", u"arg"},
      // No closing quote: everything is the name.
      {u"\"C:\\My Apps\\launcher.exe arg", u""},
      // Kept character for character: doubled blanks, escaped quotes, backslashes, trailing blanks.
      {u"l.exe  a\\\\\"b  c\\\"\"  d  ", u"a\\\\\"b  c\\\"\"  d  "},
      {u"l.exe \x0414\x043E\x043C", u"\x0414\x043E\x043C"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ArgumentsAfterProgramName(c.commandLine), c.arguments) << platform::WideToAnsi(c.commandLine);
  }
}

} // namespace
