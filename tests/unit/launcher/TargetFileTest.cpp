#include "launcher/TargetFile.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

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

} // namespace
