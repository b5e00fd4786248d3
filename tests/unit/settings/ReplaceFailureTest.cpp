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

enum class Outcome { Old, New };

// What each failure leaves, as the system's documentation describes it, with a backup file named.
struct FailureCase {
  const char* name;
  DWORD error;
  // Brings the files into the state the failure leaves; the replace step then reports the error.
  void (*leave)(const TFilePath& target, const TFilePath& replacement, const TFilePath& backup);
  Outcome outcome;
};

void NothingMoved(const TFilePath&, const TFilePath&, const TFilePath&) {}

void OriginalMovedToBackup(const TFilePath& target, const TFilePath&, const TFilePath& backup) {
  ASSERT_TRUE(::MoveFileExW(Name(target), Name(backup), MOVEFILE_REPLACE_EXISTING));
}

void OriginalGone(const TFilePath& target, const TFilePath&, const TFilePath&) {
  ASSERT_TRUE(::DeleteFileW(Name(target)));
}

TEST(SaveReplaceStep, EveryDocumentedFailureLeavesTheOldOrTheNewBytesAndNoStrayFile) {
  const FailureCase cases[] = {
      // The replaced file could not be deleted: both files keep their names.
      {"UnableToRemoveReplaced", ERROR_UNABLE_TO_REMOVE_REPLACED, NothingMoved, Outcome::Old},
      // The replacement could not be renamed; with a backup named, both keep their names.
      {"UnableToMoveReplacement", ERROR_UNABLE_TO_MOVE_REPLACEMENT, NothingMoved, Outcome::Old},
      // The same without a backup: the original no longer exists, the new bytes sit in the replacement.
      {"UnableToMoveReplacementOriginalGone", ERROR_UNABLE_TO_MOVE_REPLACEMENT, OriginalGone, Outcome::New},
      // The replacement could not be moved, the original waits under the backup's name.
      {"UnableToMoveReplacement2", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, OriginalMovedToBackup, Outcome::New},
      // Refused before anything moved: another program holds the file.
      {"SharingViolation", ERROR_SHARING_VIOLATION, NothingMoved, Outcome::Old},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.PathOf("test.ini");
    WriteBytes(path, kOld);
    const auto replace = [&c](const TFilePath& target, const TFilePath& replacement,
                              const TFilePath& backup) {
      c.leave(target, replacement, backup);
      return static_cast<std::uint32_t>(c.error);
    };
    if (c.outcome == Outcome::Old) {
      EXPECT_THROW(platform::SaveFileBytesWith(path, kNew, replace), platform::EFCreateError);
      EXPECT_EQ(ReadBytes(path), kOld);
    } else {
      platform::SaveFileBytesWith(path, kNew, replace);
      EXPECT_EQ(ReadBytes(path), kNew);
    }
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"test.ini"});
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
    held = std::make_unique<platform::TUniqueFile>(
        ::CreateFileW(Name(replacement), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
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
      held.push_back(std::make_unique<platform::TUniqueFile>(
          ::CreateFileW(Name(*file), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)));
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
