#include "launcher/start/TargetEnvironment.h"

#include <gtest/gtest.h>

#include <string>

using namespace launcher::start;

namespace {

std::u16string Block(std::u16string_view entries) {
  return std::u16string(entries) + u'\0';
}

TEST(EnvironmentBlockWith, AddsTheVariableInTheSystemsOrderReplacingAnyOfTheSameName) {
  using namespace std::string_literals;
  const struct {
    const char* name;
    std::u16string block;
    std::u16string with;
  } cases[] = {
      {"in the middle", Block(u"=C:=C:\\Work\0PATH=C:\\Windows\0TEMP=C:\\Temp\0"s),
       Block(u"=C:=C:\\Work\0PATH=C:\\Windows\0SPLASHLAUNCHER_PID=42\0TEMP=C:\\Temp\0"s)},
      {"replaced, in any case", Block(u"A=1\0splashLauncher_pid=7\0Z=2\0SPLASHLAUNCHER_PID=8\0"s),
       Block(u"A=1\0SPLASHLAUNCHER_PID=42\0Z=2\0"s)},
      {"a longer name is another", Block(u"SPLASHLAUNCHER_PIDS=1\0"s),
       Block(u"SPLASHLAUNCHER_PID=42\0SPLASHLAUNCHER_PIDS=1\0"s)},
      {"case-blind order", Block(u"path=x\0temp=y\0"s), Block(u"path=x\0SPLASHLAUNCHER_PID=42\0temp=y\0"s)},
      {"at the end", Block(u"A=1\0"s), Block(u"A=1\0SPLASHLAUNCHER_PID=42\0"s)},
      {"empty", u"\0\0"s, Block(u"SPLASHLAUNCHER_PID=42\0"s)},
      {"nothing at all", u""s, Block(u"SPLASHLAUNCHER_PID=42\0"s)},
      {"cut short of its final null", u"A=1\0B=2"s, Block(u"A=1\0B=2\0SPLASHLAUNCHER_PID=42\0"s)},
      {"a value holding an equals sign", Block(u"X=a=b\0"s), Block(u"SPLASHLAUNCHER_PID=42\0X=a=b\0"s)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(EnvironmentBlockWith(c.block, kSplashLauncherPidName, u"42") == c.with);
  }
}

TEST(ProcessIdText, IsDecimal) {
  EXPECT_EQ(ProcessIdText(0), u"0");
  EXPECT_EQ(ProcessIdText(4242), u"4242");
  EXPECT_EQ(ProcessIdText(4294967295u), u"4294967295");
}

} // namespace
