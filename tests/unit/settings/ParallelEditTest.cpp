// Edits of one file at once, by threads with handles of their own as separate programs would have:
// every change lands, a busy file is told as in use, and a read beside a save finds a whole text.
#include "IniTestSupport.h"
#include "TestThread.h"

#include "platform/FileEditHold.h"
#include "settings/IniFileEdit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

using initest::ReadBytes;
using initest::ScratchFolder;
using initest::WriteBytes;

// Sets the key in its own edit of the file; what went wrong, if anything, is kept for the test.
void SetKey(const std::string& path, const std::string& key, const std::string& value, std::string& error) {
  try {
    settings::EditIniFile(path, [&](settings::TAccessIniFile& ini) {
      ini.WriteString("S", key, value);
      return true;
    });
  } catch (const platform::EPlatformError& e) {
    error = e.what();
  }
}

TEST(ParallelEdits, TwoWritersOfDifferentKeysBothLandInEveryRound) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Every other round starts without a file, which both writers then find missing.
    if (round % 2 == 0) {
      WriteBytes(path, "[S]\r\nold=1\r\n");
    } else {
      std::filesystem::remove(path);
    }
    const std::string value = std::to_string(round);
    std::string errorA;
    std::string errorB;
    {
      test::TTestThread a([&] { SetKey(path, "a", value, errorA); });
      test::TTestThread b([&] { SetKey(path, "b", value, errorB); });
      a.Join();
      b.Join();
    }
    EXPECT_EQ(errorA, "");
    EXPECT_EQ(errorB, "");
    settings::TAccessIniFile read(path);
    EXPECT_EQ(read.ReadString("S", "a", "lost"), value);
    EXPECT_EQ(read.ReadString("S", "b", "lost"), value);
    EXPECT_EQ(read.ReadString("S", "old", "lost"), round % 2 == 0 ? "1" : "lost");
    ASSERT_EQ(folder.Entries(), std::vector<std::string>{"test.ini"}) << "no temporary file stays";
  }
}

TEST(ParallelEdits, AFileHeldLongerThanTheWaitIsToldAsInUseAndStaysAsItWas) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  WriteBytes(path, "[S]\r\nk=1\r\n");
  std::atomic<bool> held = false;
  std::atomic<bool> release = false;
  {
    // Another edit that keeps the file while this one waits.
    test::TTestThread first([&] {
      const platform::TFileEditHold hold(path);
      held = true;
      while (!release) {
      }
    });
    while (!held) {
    }
    std::string error;
    try {
      settings::EditIniFile(
          path,
          [](settings::TAccessIniFile& ini) {
            ini.WriteString("S", "k", "2");
            return true;
          },
          200);
    } catch (const platform::EFileInUse& e) {
      error = e.what();
    }
    release = true;
    first.Join();
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(path), "[S]\r\nk=1\r\n");
  }
  std::string error;
  SetKey(path, "k", "3", error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(ReadBytes(path), "[S]\r\nk=3\r\n");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"test.ini"});
}

TEST(ParallelEdits, AReadBesideASaveFindsTheOldTextOrTheNewNeverNone) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  WriteBytes(path, "[S]\r\nk=0\r\n");
  constexpr int kSaves = 200;
  std::string error;
  std::atomic<bool> done = false;
  std::vector<std::string> seen;
  {
    test::TTestThread writer([&] {
      for (int i = 1; i <= kSaves && error.empty(); ++i) {
        SetKey(path, "k", std::to_string(i % 2), error);
      }
      done = true;
    });
    while (!done) {
      try {
        settings::ReadIniFile(path, [&](settings::TAccessIniFile& ini) {
          const std::string value = ini.ReadString("S", "k", "none");
          if (value != "0" && value != "1") {
            seen.push_back(value);
          }
        });
      } catch (const platform::EPlatformError& e) {
        seen.push_back(e.what());
      }
    }
    writer.Join();
  }
  EXPECT_EQ(error, "");
  EXPECT_EQ(seen, std::vector<std::string>{});
}

} // namespace
