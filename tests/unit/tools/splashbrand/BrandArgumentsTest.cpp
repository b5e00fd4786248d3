// splashbrand's command line: files and options in any order, help, and the first fault.
#include "BrandArguments.h"

#include <gtest/gtest.h>

namespace splashbrand {
namespace {

TEST(BrandArguments, FilesAndOptionsInAnyOrder) {
  const std::vector<std::wstring> arguments = {
      L"--version", L"1.2.3.4", L"in.exe", L"--product", L"\u88FD\u54C1",
      L"out.exe",   L"--icon",  L"a.ico",  L"--caption", L"Acme \u0412\u044C\u044E\u0435\u0440"};
  const ArgumentsRead read = ReadArguments(arguments);
  ASSERT_EQ(read.fault, L"");
  EXPECT_FALSE(read.help);
  EXPECT_EQ(read.request.in, L"in.exe");
  EXPECT_EQ(read.request.out, L"out.exe");
  EXPECT_EQ(read.request.icon, L"a.ico");
  EXPECT_EQ(read.request.product, L"\u88FD\u54C1");
  EXPECT_EQ(read.request.version, (VersionNumbers{1, 2, 3, 4}));
  EXPECT_EQ(read.request.caption, L"Acme \u0412\u044C\u044E\u0435\u0440");
  EXPECT_EQ(read.request.company, L"");
}

TEST(BrandArguments, HelpOrTheFirstFault) {
  const std::vector<std::wstring> arguments = {L"--bogus", L"--help"};
  for (const wchar_t* help : {L"--help", L"-h", L"/?"}) {
    EXPECT_TRUE(ReadArguments(std::vector<std::wstring>{help}).help) << help;
    EXPECT_TRUE(ReadArguments(std::vector<std::wstring>{L"in.exe", help, L"out.exe"}).help) << help;
  }
  EXPECT_EQ(ReadArguments(arguments).fault, L"unknown option --bogus");
}

// One file of texts for each language: --messages is the one option given more than once.
TEST(BrandArguments, FilesOfTextsInTheirOrder) {
  const std::vector<std::wstring> arguments = {L"--messages", L"de.txt",     L"in.exe",
                                               L"out.exe",    L"--messages", L"fr.txt"};
  const ArgumentsRead read = ReadArguments(arguments);
  ASSERT_EQ(read.fault, L"");
  EXPECT_EQ(read.request.messages, (std::vector<std::wstring>{L"de.txt", L"fr.txt"}));
  EXPECT_EQ(read.request.in, L"in.exe");
  EXPECT_EQ(ReadArguments(std::vector<std::wstring>{L"in.exe", L"out.exe", L"--messages", L""}).fault,
            L"--messages needs a value");
}

TEST(BrandArguments, EmptyValueIsRefused) {
  const std::vector<std::wstring> arguments = {L"in.exe", L"out.exe", L"--company", L""};
  EXPECT_EQ(ReadArguments(arguments).fault, L"--company needs a value");
}

} // namespace
} // namespace splashbrand
