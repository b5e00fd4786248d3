// The step of a save that swaps the new file in may stop half way, each way the system documents;
// whatever it leaves, the file ends up holding its old bytes or its new ones under its own name.
#ifdef _WIN32

#include "IniTestSupport.h"

#include "platform/Errors.h"
#include "platform/FileContents.h"
#include "platform/win32/Handles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>

namespace {

using initest::ReadBytes;
using initest::ScratchFolder;
using initest::WriteBytes;
using platform::TFilePath;

constexpr const char* kOld = "[A]\r\nk=old\r\n";
constexpr const char* kNew = "[A]\r\nk=new\r\n";

const wchar_t* Name(const TFilePath& path) {
  return path.System().c_str();
}

// Old and New: the file holds those bytes and nothing else stays. NewElsewhere: the original is lost
// and the new bytes cannot take its name, so they stay in the one other file, which the error names.
enum class Outcome { Old, New, NewElsewhere };

// What each failure leaves, as the system's documentation describes it, with a backup file named.
struct FailureCase {
  const char* name;
  DWORD error;
  // Brings the files into the state the failure leaves; the replace step then reports the error.
  void (*leave)(const TFilePath& target, const TFilePath& replacement, const TFilePath& backup);
  // The replacement is held open without shared deleting, so that it cannot be renamed.
  bool replacementHeld;
  Outcome outcome;
};

void NothingMoved(const TFilePath&, const TFilePath&, const TFilePath&) {}

void OriginalMovedToBackup(const TFilePath& target, const TFilePath&, const TFilePath& backup) {
  ASSERT_TRUE(::MoveFileExW(Name(target), Name(backup), MOVEFILE_REPLACE_EXISTING));
}

void OriginalGone(const TFilePath& target, const TFilePath&, const TFilePath&) {
  ASSERT_TRUE(::DeleteFileW(Name(target)));
}

std::unique_ptr<platform::TUniqueFile> HoldWithoutSharedDeleting(const TFilePath& file) {
  return std::make_unique<platform::TUniqueFile>(
      ::CreateFileW(Name(file), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
}

TEST(SaveReplaceStep, EveryDocumentedFailureLeavesTheOldOrTheNewBytesAndNoStrayFile) {
  const FailureCase cases[] = {
      // The replaced file could not be deleted: both files keep their names.
      {"UnableToRemoveReplaced", ERROR_UNABLE_TO_REMOVE_REPLACED, NothingMoved, false, Outcome::Old},
      // The replacement could not be renamed; with a backup named, both keep their names.
      {"UnableToMoveReplacement", ERROR_UNABLE_TO_MOVE_REPLACEMENT, NothingMoved, false, Outcome::Old},
      // The same without a backup: the original no longer exists, the new bytes sit in the replacement.
      {"UnableToMoveReplacementOriginalGone", ERROR_UNABLE_TO_MOVE_REPLACEMENT, OriginalGone, false,
       Outcome::New},
      // The replacement could not be moved, the original waits under the backup's name.
      {"UnableToMoveReplacement2", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, OriginalMovedToBackup, false,
       Outcome::New},
      // Refused before anything moved: another program holds the file.
      {"SharingViolation", ERROR_SHARING_VIOLATION, NothingMoved, false, Outcome::Old},
      // The original is gone and the new file cannot take its name: the backup's name holds only the
      // empty file made for it, which must not take the file's name.
      {"OriginalGoneNewFileHeld", ERROR_UNABLE_TO_MOVE_REPLACEMENT, OriginalGone, true,
       Outcome::NewElsewhere},
      // The same, although the step reports that it moved the original to the backup.
      {"OriginalGoneReportedAsMovedNewFileHeld", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, OriginalGone, true,
       Outcome::NewElsewhere},
      // The original went to the backup although the step does not say so: it comes back.
      {"OriginalMovedUnreportedNewFileHeld", ERROR_UNABLE_TO_MOVE_REPLACEMENT, OriginalMovedToBackup, true,
       Outcome::Old},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.PathOf("test.ini");
    WriteBytes(path, kOld);
    std::unique_ptr<platform::TUniqueFile> held;
    const auto replace = [&c, &held](const TFilePath& target, const TFilePath& replacement,
                                     const TFilePath& backup) {
      c.leave(target, replacement, backup);
      if (c.replacementHeld) {
        held = HoldWithoutSharedDeleting(replacement);
      }
      return static_cast<std::uint32_t>(c.error);
    };
    std::string error;
    try {
      platform::SaveFileBytesWith(path, kNew, replace);
    } catch (const platform::EFCreateError& e) {
      error = e.what();
    }
    ASSERT_EQ(held != nullptr, c.replacementHeld);
    ASSERT_TRUE(!held || held->Valid());
    held.reset();
    const std::vector<std::string> entries = folder.Entries();
    switch (c.outcome) {
    case Outcome::Old:
      EXPECT_NE(error, "") << "the save was reported as done";
      EXPECT_EQ(ReadBytes(path), kOld);
      // A replacement held open cannot be removed while it is held.
      EXPECT_EQ(entries.size(), c.replacementHeld ? 2u : 1u);
      EXPECT_EQ(entries.back(), "test.ini");
      break;
    case Outcome::New:
      EXPECT_EQ(error, "");
      EXPECT_EQ(ReadBytes(path), kNew);
      EXPECT_EQ(entries, std::vector<std::string>{"test.ini"});
      break;
    case Outcome::NewElsewhere:
      EXPECT_EQ(entries.size(), 1u) << error;
      if (entries.size() != 1) {
        break;
      }
      EXPECT_NE(entries.front(), "test.ini") << "the file's name was given the empty backup";
      EXPECT_EQ(ReadBytes(folder.PathOf(entries.front())), kNew);
      EXPECT_NE(error.find("the new content is in \""), std::string::npos) << error;
      EXPECT_NE(error.find(entries.front() + "\""), std::string::npos) << error;
      break;
    }
  }
}

TEST(SaveReplaceStep, TheOriginalComesBackWhenTheNewBytesCannotTakeItsName) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  WriteBytes(path, kOld);
  std::unique_ptr<platform::TUniqueFile> held;
  const auto replace = [&held](const TFilePath& target, const TFilePath& replacement,
                               const TFilePath& backup) {
    OriginalMovedToBackup(target, replacement, backup);
    // Held open without shared deleting, the replacement cannot be renamed.
    held = HoldWithoutSharedDeleting(replacement);
    return static_cast<std::uint32_t>(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
  };
  EXPECT_THROW(platform::SaveFileBytesWith(path, kNew, replace), platform::EFCreateError);
  ASSERT_TRUE(held && held->Valid());
  held.reset();
  EXPECT_EQ(ReadBytes(path), kOld);
}

TEST(SaveReplaceStep, BothFilesStayAndAreNamedWhenNeitherCanTakeTheFilesName) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  WriteBytes(path, kOld);
  std::vector<std::unique_ptr<platform::TUniqueFile>> held;
  const auto replace = [&held](const TFilePath& target, const TFilePath& replacement,
                               const TFilePath& backup) {
    OriginalMovedToBackup(target, replacement, backup);
    for (const TFilePath* file : {&replacement, &backup}) {
      held.push_back(HoldWithoutSharedDeleting(*file));
    }
    return static_cast<std::uint32_t>(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
  };
  try {
    platform::SaveFileBytesWith(path, kNew, replace);
    FAIL() << "the save was reported as done";
  } catch (const platform::EFCreateError& error) {
    held.clear();
    const std::vector<std::string> entries = folder.Entries();
    ASSERT_EQ(entries.size(), 2u) << error.what();
    std::vector<std::string> contents;
    for (const std::string& entry : entries) {
      EXPECT_NE(std::string(error.what()).find(entry), std::string::npos) << error.what();
      contents.push_back(ReadBytes(folder.PathOf(entry)));
    }
    std::ranges::sort(contents);
    EXPECT_EQ(contents, (std::vector<std::string>{kNew, kOld}));
  }
}

} // namespace

#endif
