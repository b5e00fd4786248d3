// The program the settings name: a full path taken as written, any other against the launcher's folder.
#include "launcher/start/TargetFile.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using namespace launcher::start;

namespace {

struct LookedAtCase {
  std::u16string written;
  std::u16string exeDir;
  std::u16string lookedAt;
};

// Only a full path is taken as written: any other is taken against the launcher's folder, as if that
// were the current folder, so a program planted where a document was opened from is never the one.
TEST(TargetFileLookedAt, IsTheFullPathAsWrittenAndAnyOtherAgainstTheLaunchersFolder) {
  const LookedAtCase cases[] = {
      {u"", u"C:\\Apps", u""},
      {u"app.exe", u"C:\\Apps", u"C:\\Apps\\app.exe"},
      {u"app", u"C:\\Apps", u"C:\\Apps\\app"},
      // A drive's root keeps its separator, and none is added to it.
      {u"app.exe", u"C:\\", u"C:\\app.exe"},
      {u"\x0414\x043E\x043C.exe", u"C:\\\x041F", u"C:\\\x041F\\\x0414\x043E\x043C.exe"},
      {u"bin\\app.exe", u"C:\\Apps", u"C:\\Apps\\bin\\app.exe"},
      {u"bin/app.exe", u"C:\\Apps", u"C:\\Apps\\bin/app.exe"},
      {u".\\app.exe", u"C:\\Apps", u"C:\\Apps\\.\\app.exe"},
      {u"..\\Tools\\app.exe", u"C:\\Apps", u"C:\\Apps\\..\\Tools\\app.exe"},
      {u"bin\\app.exe", u"\\\\server\\share\\Apps", u"\\\\server\\share\\Apps\\bin\\app.exe"},
      // From the root: of the launcher's drive or share.
      {u"\\Tools\\app.exe", u"D:\\Apps", u"D:\\Tools\\app.exe"},
      {u"/Tools/app.exe", u"D:\\Apps", u"D:/Tools/app.exe"},
      {u"\\Tools\\app.exe", u"\\\\server\\share\\Apps", u"\\\\server\\share\\Tools\\app.exe"},
      {u"\\Tools\\app.exe", u"\\\\server\\share", u"\\\\server\\share\\Tools\\app.exe"},
      // A drive without a folder: the launcher's folder on its own drive, any other drive's root.
      {u"C:app.exe", u"C:\\Apps", u"C:\\Apps\\app.exe"},
      {u"c:bin\\app.exe", u"C:\\Apps", u"C:\\Apps\\bin\\app.exe"},
      {u"D:app.exe", u"C:\\Apps", u"D:\\app.exe"},
      {u"D:app.exe", u"\\\\server\\share\\Apps", u"D:\\app.exe"},
      // Full paths as written.
      {u"C:\\Program Files\\app.exe", u"C:\\Apps", u"C:\\Program Files\\app.exe"},
      {u"c:/Apps/app.exe", u"D:\\Apps", u"c:/Apps/app.exe"},
      {u"\\\\server\\share\\app.exe", u"C:\\Apps", u"\\\\server\\share\\app.exe"},
      {u"\\\\?\\C:\\Apps\\app.exe", u"D:\\Apps", u"\\\\?\\C:\\Apps\\app.exe"},
  };
  for (std::size_t row = 0; row < std::size(cases); ++row) {
    EXPECT_EQ(TargetFileLookedAt(cases[row].written, cases[row].exeDir), cases[row].lookedAt)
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
