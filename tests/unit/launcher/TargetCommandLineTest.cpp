#include "launcher/TargetCommandLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CommandLineCase {
  std::string targetPath;
  std::string expected;
};

TEST(TargetCommandLine, QuotesThePathOnceAndAppendsTheSwitch) {
  const CommandLineCase cases[] = {
      {"C:\\Program Files\\Example\\Example.exe", "\"C:\\Program Files\\Example\\Example.exe\" /ns"},
      {"\"C:\\Example.exe\"", "\"C:\\Example.exe\" /ns"},
      {"\"C:\\Example.exe", "\"C:\\Example.exe\" /ns"},
      {"C:\\Example.exe\"", "\"C:\\Example.exe\" /ns"},
      {"", "\" /ns"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.targetPath);
    EXPECT_EQ(TargetCommandLine(c.targetPath), c.expected);
  }
}

// Under code page 932 the path is Shift_JIS ("C:\<katakana SO FU TO>\app.exe", each second byte a
// "\" or below); elsewhere the same bytes are single-byte characters. Either way they come back as
// they were.
TEST(TargetCommandLine, KeepsThePathsBytesThroughTheCodePageRoundTrip) {
  const std::string path = "C:\\\x83\x5C\x83\x74\x83\x67\\app.exe";
  EXPECT_EQ(TargetCommandLine(path), "\"" + path + "\" /ns");
}

} // namespace
