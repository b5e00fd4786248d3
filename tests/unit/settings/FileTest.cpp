#include "IniTestSupport.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cstring>

#include <functional>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using initest::Lines;
using initest::ReadBytes;
using initest::ScratchFolder;
using initest::ToLines;
using initest::WriteBytes;

// Put in the file after construction: still there after UpdateFile means nothing was written.
constexpr const char* kMarker = "not written";

TEST(Construction, MissingFileGivesNoLinesAndIsNotCreated) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("missing.ini");
  settings::TAccessIniFile ini(path);
  EXPECT_EQ(ini.Lines().Count(), 0);
  EXPECT_EQ(ini.ReadString("Main", "k", "default"), "default");
  ini.UpdateFile();
  EXPECT_TRUE(folder.Entries().empty());

  ini.WriteString(" Section ", " key ", "value");
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(path), "[Section]\r\nkey=value\r\n");
}

TEST(Construction, AFolderOfThatNameGivesNoLines) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.PathOf("folder.ini"));
  settings::TAccessIniFile ini(folder.PathOf("folder.ini"));
  EXPECT_EQ(ini.Lines().Count(), 0);
}

TEST(RoundTrip, AnUntouchedFileIsNeverRewrittenAndAnEditedOneKeepsEachLinesBreak) {
  const struct {
    const char* what;
    std::string bytes;
    Lines lines;
    std::string edited;
  } cases[] = {
      {"CR LF", "[A]\r\nk=1\r\n", {"[A]", "k=1"}, "[A]\r\nk=2\r\n"},
      {"LF only", "[A]\nk=1\n\n", {"[A]", "k=1", ""}, "[A]\nk=2\n\n"},
      {"CR only, no final break", "[A]\rk=1", {"[A]", "k=1"}, "[A]\rk=2"},
      {"LF then CR", "[A]\n\rk=1\n", {"[A]", "", "k=1"}, "[A]\n\rk=2\n"},
      {"CR before CR LF", "[A]\r\r\nk=1\n", {"[A]", "", "k=1"}, "[A]\r\r\nk=2\n"},
      {"mixed, trailing blanks",
       "; c \t\r\n[A]\rk=1  \n",
       {"; c \t", "[A]", "k=1  "},
       "; c \t\r\n[A]\rk=2\n"},
      {"empty", "", {}, "[A]\r\nk=2\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    const std::string path = folder.PathOf("test.ini");
    WriteBytes(path, c.bytes);
    settings::TAccessIniFile ini(path);
    EXPECT_EQ(ToLines(ini.Lines()), c.lines);
    ini.ReadString("A", "k", "");
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(path), c.bytes);

    ini.WriteString("A", "k", "2");
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(path), c.edited);
  }
}

TEST(RoundTrip, MixedLineBreaksStayWithTheirLinesAndAddedLinesTakeTheFirstBreak) {
  const std::string mixed = "[A]\r\nx=1\nk=1\r\ny=1\r[B]\nz=2\n";
  const struct {
    const char* what;
    std::function<void(settings::TAccessIniFile&)> edit;
    std::string saved;
  } cases[] = {
      {"a key replaced", [](settings::TAccessIniFile& ini) { ini.WriteString("A", "k", "2"); },
       "[A]\r\nx=1\nk=2\r\ny=1\r[B]\nz=2\n"},
      {"a key replaced on a line that ends in CR",
       [](settings::TAccessIniFile& ini) { ini.WriteString("A", "y", "9"); },
       "[A]\r\nx=1\nk=1\r\ny=9\r[B]\nz=2\n"},
      {"a key added", [](settings::TAccessIniFile& ini) { ini.WriteString("A", "q", "3"); },
       "[A]\r\nx=1\nk=1\r\ny=1\rq=3\r\n[B]\nz=2\n"},
      {"a section added", [](settings::TAccessIniFile& ini) { ini.WriteString("C", "c", "3"); },
       "[A]\r\nx=1\nk=1\r\ny=1\r[B]\nz=2\n[C]\r\nc=3\r\n"},
      {"keys deleted around a kept one",
       [](settings::TAccessIniFile& ini) {
         ini.DeleteKey("A", "x");
         ini.DeleteKey("A", "y");
       },
       "[A]\r\nk=1\r\n[B]\nz=2\n"},
      {"a section erased", [](settings::TAccessIniFile& ini) { ini.EraseSection("A"); }, "[B]\nz=2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    const std::string path = folder.PathOf("test.ini");
    WriteBytes(path, mixed);
    settings::TAccessIniFile ini(path);
    c.edit(ini);
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(path), c.saved);
  }
}

TEST(RoundTrip, ADuplicateKeyDeletedLeavesTheLinesBetweenWithTheirBreaks) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  WriteBytes(path, "[A]\nk=1\r\nx=1\rk=2\ny=1\r\n");
  settings::TAccessIniFile ini(path);
  ini.DeleteKey("A", "k");
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(path), "[A]\nx=1\ry=1\r\n");
}

TEST(UpdateFile, WritesExactlyWhenTheTextDiffersFromTheTextLoaded) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  WriteBytes(path, "[A]\r\nk=1\r\n");
  settings::TAccessIniFile ini(path);

  WriteBytes(path, kMarker);
  ini.WriteString("A", "k", "1");
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(path), kMarker) << "the same value changes nothing";

  ini.WriteString("A", "k", "2");
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(path), "[A]\r\nk=2\r\n");
  WriteBytes(path, kMarker);
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(path), "[A]\r\nk=2\r\n") << "still differs from the text loaded, so saved again";

  ini.WriteString("A", "k", "1");
  WriteBytes(path, kMarker);
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(path), kMarker) << "an edit and its reversal write nothing";
}

TEST(UpdateFile, ErasingEverythingLeavesAnEmptyFile) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  WriteBytes(path, "[Main]\na=1\n");
  settings::TAccessIniFile ini(path);
  ini.EraseSection("Main");
  ini.UpdateFile();
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"test.ini"});
  EXPECT_EQ(ReadBytes(path), "");
}

TEST(UpdateFile, AFailedSaveReachesTheCallerAndChangesNothing) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  settings::TAccessIniFile ini(path);
  ini.WriteString("A", "k", "v");
  std::filesystem::create_directory(path);
  EXPECT_THROW(ini.UpdateFile(), platform::EFCreateError);
  EXPECT_EQ(ToLines(ini.Lines()), (Lines{"[A]", "k=v"}));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"test.ini"});

  // The text loaded is still the empty text, so the next save writes.
  std::filesystem::remove(path);
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(path), "[A]\r\nk=v\r\n");
}

#ifdef _WIN32

class OpenHandle {
public:
  OpenHandle(const std::string& path, DWORD access, DWORD share)
      : FHandle(::CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr)) {}
  OpenHandle(const OpenHandle&) = delete;
  OpenHandle& operator=(const OpenHandle&) = delete;
  ~OpenHandle() { ::CloseHandle(FHandle); }
  bool Valid() const { return FHandle != INVALID_HANDLE_VALUE; }

private:
  HANDLE FHandle;
};

// A file held without shared reading cannot be loaded; one that a writer holds open, sharing reading,
// is loaded: the reader never waits for a writer.
TEST(Construction, AFileHeldWithoutSharedReadingCannotBeLoadedOneOpenForWritingCan) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  WriteBytes(path, "[A]\r\nK=V\r\n");
  {
    const OpenHandle held(path, GENERIC_READ, 0);
    ASSERT_TRUE(held.Valid());
    EXPECT_THROW(settings::TAccessIniFile ini(path), platform::EFOpenError);
  }
  const OpenHandle writer(path, GENERIC_WRITE, FILE_SHARE_READ);
  ASSERT_TRUE(writer.Valid());
  EXPECT_EQ(settings::TAccessIniFile(path).ReadString("A", "K", ""), "V");
}

TEST(UpdateFile, AFileHeldByAnotherProgramKeepsItsBytesAndNoTemporaryFileStays) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  WriteBytes(path, "[A]\nk=1\n");
  settings::TAccessIniFile ini(path);
  ini.WriteString("A", "k", "2");
  {
    const OpenHandle held(path, GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(held.Valid());
    EXPECT_THROW(ini.UpdateFile(), platform::EFCreateError);
  }
  EXPECT_EQ(ReadBytes(path), "[A]\nk=1\n");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"test.ini"});
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(path), "[A]\nk=2\n");
}

TEST(UpdateFile, AReadOnlyFileStaysAsItIs) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  WriteBytes(path, "[A]\nk=1\n");
  settings::TAccessIniFile ini(path);
  ini.WriteString("A", "k", "2");
  ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_THROW(ini.UpdateFile(), platform::EFCreateError);
  ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadBytes(path), "[A]\nk=1\n");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"test.ini"});
}

TEST(UpdateFile, TheReplacedFileKeepsItsAttributes) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  WriteBytes(path, "[A]\n");
  ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  if ((::GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN) == 0) {
    GTEST_SKIP() << "this file system keeps no hidden attribute (Wine without extended attributes)";
  }
  settings::TAccessIniFile ini(path);
  ini.WriteString("A", "k", "v");
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(path), "[A]\nk=v\n");
  EXPECT_NE(::GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

#else

TEST(Construction, AFileThatExistsButCannotBeOpenedFails) {
  ScratchFolder folder;
  const std::string socketPath = folder.PathOf("socket.ini");
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  EXPECT_THROW(settings::TAccessIniFile ini(socketPath), platform::EFOpenError);
  ::close(listener);

  // A pipe would block a plain open until a writer comes; it is refused at once instead.
  const std::string pipePath = folder.PathOf("pipe.ini");
  ASSERT_EQ(::mkfifo(pipePath.c_str(), 0600), 0);
  EXPECT_THROW(settings::TAccessIniFile ini(pipePath), platform::EFOpenError);
}

// Writes beyond the limit fail with EFBIG, as on a full disk.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) : FOldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &FOld);
    const rlimit limit{bytes, FOld.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
  }

private:
  void (*FOldHandler)(int);
  rlimit FOld{};
};

TEST(UpdateFile, AWriteThatFailsHalfWayKeepsTheOriginalAndNoTemporaryFile) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  const std::string original = "[A]\nk=1\n";
  WriteBytes(path, original);
  settings::TAccessIniFile ini(path);
  ini.WriteString("A", "k", std::string(4096, 'x'));
  {
    const FileSizeLimit limit(1024);
    EXPECT_THROW(ini.UpdateFile(), platform::EFCreateError);
  }
  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"test.ini"});
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(path), "[A]\nk=" + std::string(4096, 'x') + "\n");
}

TEST(UpdateFile, TheReplacedFileKeepsItsModeAndASymbolicLinkStays) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  const std::string link = folder.PathOf("link.ini");
  WriteBytes(path, "[A]\n");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  std::filesystem::create_symlink(path, link);
  settings::TAccessIniFile ini(link);
  ini.WriteString("A", "k", "v");
  ini.UpdateFile();
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(path), "[A]\nk=v\n");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"link.ini", "test.ini"}));
}

// What the save run as another user ends with: 0 saved, else failed for the given reason or another.
constexpr int kDenied = 1;
constexpr int kFailed = 2;

// Runs the save as an unprivileged user, for whom a folder's permissions hold; with a size limit, when
// given, on the files it writes.
int SaveAsUnprivilegedUser(const std::string& path, bool dropPrivileges, const std::string& value = "2",
                           rlim_t sizeLimit = RLIM_INFINITY) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (dropPrivileges && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(3);
    }
    settings::TAccessIniFile ini(path);
    ini.WriteString("A", "k", value);
    const FileSizeLimit limit(sizeLimit);
    try {
      ini.UpdateFile();
    } catch (const platform::EFCreateError& error) {
      ::_exit(std::string(error.what()).find(std::strerror(EACCES)) != std::string::npos ? kDenied : kFailed);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(UpdateFile, AFolderThatRefusesNewFilesFailsTheSaveWithTheSystemsReason) {
  ScratchFolder folder;
  const std::string path = folder.PathOf("locked/test.ini");
  std::filesystem::create_directory(folder.PathOf("locked"));
  WriteBytes(path, "[A]\nk=1\n");
  const bool root = ::geteuid() == 0;
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder.PathOf("locked").c_str(), root ? 0755 : 0555), 0);
  if (root) {
    // The unprivileged user must reach the folder.
    ASSERT_EQ(::chmod(folder.PathOf("").c_str(), 0755), 0);
  }
  EXPECT_EQ(SaveAsUnprivilegedUser(path, root), kDenied);
  EXPECT_EQ(ReadBytes(path), "[A]\nk=1\n");
  ::chmod(folder.PathOf("locked").c_str(), 0755);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"locked"});
}

// A new file would be the user's: a file of another owner that the user may write is written in place.
TEST(UpdateFile, AFileOfAnotherOwnerIsWrittenInPlaceAndKeepsItsOwner) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs a second user to own the file";
  }
  ScratchFolder folder;
  const std::string path = folder.PathOf("test.ini");
  WriteBytes(path, "[A]\nk=1\n");
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder.PathOf("").c_str(), 0777), 0);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  EXPECT_EQ(SaveAsUnprivilegedUser(path, true), 0);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "written into the same file";
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(ReadBytes(path), "[A]\nk=2\n");

  // Written in place, a save that cannot complete (a full disk, here a size limit) leaves the old bytes.
  EXPECT_EQ(SaveAsUnprivilegedUser(path, true, std::string(8192, 'x'), 4096), kFailed);
  EXPECT_EQ(ReadBytes(path), "[A]\nk=2\n");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"test.ini"});
}

#endif

} // namespace
