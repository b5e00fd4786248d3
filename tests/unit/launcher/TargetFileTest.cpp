#include "launcher/start/TargetFile.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using namespace launcher::start;

namespace {

struct CandidatesCase {
  std::u16string written;
  std::u16string exeDir;
  std::vector<std::u16string> candidates;
};

TEST(TargetFileCandidates, ABareNameIsLookedForBesideTheLauncherFirstAnyOtherPathAsWritten) {
  const CandidatesCase cases[] = {
      {u"", u"C:\\Apps", {}},
      {u"app.exe", u"C:\\Apps", {u"C:\\Apps\\app.exe", u"app.exe"}},
      {u"app", u"C:\\Apps", {u"C:\\Apps\\app", u"app"}},
      // A drive's root keeps its separator, and none is added to it.
      {u"app.exe", u"C:\\", {u"C:\\app.exe", u"app.exe"}},
      {u"\x0414\x043E\x043C.exe",
       u"C:\\\x041F",
       {u"C:\\\x041F\\\x0414\x043E\x043C.exe", u"\x0414\x043E\x043C.exe"}},
      {u"bin\\app.exe", u"C:\\Apps", {u"bin\\app.exe"}},
      {u"bin/app.exe", u"C:\\Apps", {u"bin/app.exe"}},
      {u".\\app.exe", u"C:\\Apps", {u".\\app.exe"}},
      {u"C:app.exe", u"C:\\Apps", {u"C:app.exe"}},
      {u"C:\\Program Files\\app.exe", u"C:\\Apps", {u"C:\\Program Files\\app.exe"}},
      {u"\\\\server\\share\\app.exe", u"C:\\Apps", {u"\\\\server\\share\\app.exe"}},
  };
  for (std::size_t row = 0; row < std::size(cases); ++row) {
    EXPECT_EQ(TargetFileCandidates(cases[row].written, cases[row].exeDir), cases[row].candidates)
        << "row " << row;
  }
}

struct CommandLinePathCase {
  std::u16string written;
  std::u16string expected;
};

// The command line begins with the file found, unless the settings already name it in full.
TEST(CommandLinePath, IsThePathAsWrittenOnlyWhereItIsFull) {
  const std::u16string found = u"C:\\Apps\\run.bat";
  const CommandLinePathCase cases[] = {
      {u"run.bat", found},
      {u"bin\\run.bat", found},
      {u".\\run.bat", found},
      {u"..\\Apps\\run.bat", found},
      {u"C:run.bat", found},
      {u"\\Apps\\run.bat", found},
      {u"C:\\Apps\\..\\Apps\\run.bat", u"C:\\Apps\\..\\Apps\\run.bat"},
      {u"c:/Apps/run.bat", u"c:/Apps/run.bat"},
      {u"\\\\server\\share\\run.bat", u"\\\\server\\share\\run.bat"},
  };
  for (std::size_t row = 0; row < std::size(cases); ++row) {
    EXPECT_EQ(CommandLinePath(cases[row].written, found), cases[row].expected) << "row " << row;
  }
}

} // namespace
