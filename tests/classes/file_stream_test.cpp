/*
 * Checks file streams against a real temporary folder: the open modes, seeking and resizing, and
 * the exact text of each error. The second half covers the replacing stream, which keeps new
 * content apart from the target until Commit puts it in place, so an uncommitted or killed save
 * leaves the old file intact. Those tests compare both the target's bytes and the folder's
 * entries, because a leftover temporary file is a failure too. Some need the superuser or an
 * ordinary user, and skip or fork accordingly.
 */
#include "rtl/classes/file_stream.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "rtl/system/exceptions.h"
#include "temp_folder.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;
using wextest::ReadFileBytes;
using wextest::WriteFileBytes;

// Sizes the buffer from the current position to the end, so a caller that wants the whole file
// must first set the position to 0.
std::string ReadRest(TStream& Stream) {
  std::string bytes(static_cast<std::size_t>(Stream.GetSize() - Stream.GetPosition()), '\0');
  Stream.ReadBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  return bytes;
}

mode_t Permissions(const std::string& FileName) {
  struct stat status {};
  ::stat(FileName.c_str(), &status);
  // The mask keeps the permission, set-id and sticky bits and drops the file type that st_mode
  // also carries.
  return status.st_mode & 07777;
}

class FileStreamTest : public ::testing::Test {
 protected:
  wextest::TTempFolder FFolder;
  std::string FName = FFolder.Path("data.txt");
};

TEST_F(FileStreamTest, CreateWritesANewFileAndEmptiesAnOldOne) {
  {
    TFileStream stream(FName, fmCreate);
    stream.WriteBuffer("hello", 5);
    stream.SetPosition(0);
    EXPECT_EQ(ReadRest(stream), "hello") << "a created file is open for reading too";
  }
  EXPECT_EQ(ReadFileBytes(FName), "hello");
  // Creating over the five bytes written above must truncate them, hence the size 0.
  TFileStream again(FName, fmCreate);
  EXPECT_EQ(again.GetSize(), 0);
}

TEST_F(FileStreamTest, OpenModes) {
  WriteFileBytes(FName, "0123456789");
  {
    TFileStream stream(FName, fmOpenRead);
    EXPECT_EQ(stream.GetFileName(), FName);
    EXPECT_EQ(stream.GetSize(), 10);
    stream.SetPosition(4);
    EXPECT_EQ(ReadRest(stream), "456789");
    // The mode is enforced by the system on the descriptor: writing to one opened for reading
    // fails with EBADF, whose text ends the message.
    EXPECT_THROW_MSG(stream.Write("x", 1), EWriteError,
                     "Cannot write file \"" + FName + "\". Bad file descriptor");
  }
  {
    TFileStream stream(FName, fmOpenWrite);
    stream.SetPosition(2);
    stream.WriteBuffer("ab", 2);
    char c = 0;
    EXPECT_THROW_MSG(stream.Read(&c, 1), EReadError,
                     "Cannot read file \"" + FName + "\". Bad file descriptor");
  }
  EXPECT_EQ(ReadFileBytes(FName), "01ab456789") << "opening for writing keeps the content";
  {
    TFileStream stream(FName, fmOpenReadWrite);
    // One byte before the end is offset 9 of 10, so the Z overwrites the final 9 and the size
    // stays the same.
    stream.Seek(-1, soEnd);
    stream.WriteBuffer("Z", 1);
    stream.SetPosition(0);
    EXPECT_EQ(ReadRest(stream), "01ab45678Z");
  }
}

TEST_F(FileStreamTest, SeekAndSize) {
  TFileStream stream(FName, fmCreate);
  stream.WriteBuffer("abcdef", 6);
  // The end is at 6, so -7 would land at -1; the message shows the offset as passed, and the
  // position must not move.
  EXPECT_THROW_MSG(stream.Seek(-7, soEnd), EStreamError, "Invalid stream offset (-7)");
  EXPECT_EQ(stream.GetPosition(), 6);
  stream.SetSize(3);
  EXPECT_EQ(stream.GetPosition(), 3) << "a position past the new end moves to it";
  stream.SetSize(5);
  EXPECT_EQ(stream.GetPosition(), 3);
  // The size is 5, so this lands at 7, past the end. Writing one byte there makes the size 8, with
  // zeros in offsets 3 to 6: two from growing the file and two from the gap. The expected string
  // needs its explicit length because of those zeros.
  stream.Seek(2, soEnd);
  stream.WriteBuffer("z", 1);
  EXPECT_EQ(ReadFileBytes(FName), std::string("abc\0\0\0\0z", 8));
  EXPECT_THROW_MSG(stream.SetSize(-1), EStreamError, "Invalid stream size (-1)");
}

TEST_F(FileStreamTest, OpenAndCreateErrorsNameTheFileAndTheReason) {
  const std::string missing = FFolder.Path("missing.txt");
  const std::string inMissingFolder = FFolder.Path("no/such.txt");
  const std::string folder = FFolder.Path("");
  // The NUL is added as a counted string, since a literal would end at it. System calls would also
  // stop there and act on data.txt, so the name has to be refused as a whole.
  const std::string withNul = FName + std::string(1, '\0') + "x";
  const std::string pipe = FFolder.Path("pipe");
  // Opening a pipe for reading normally blocks until a writer appears, so a stream that waited
  // would hang the test here.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  struct TCase {
    std::string Name;
    std::string Shown;
    TFileMode Mode;
    bool Create;
    std::string Reason;
  } cases[] = {
      {missing, missing, fmOpenRead, false, "No such file or directory"},
      {missing, missing, fmOpenWrite, false, "No such file or directory"},
      {missing, missing, fmOpenReadWrite, false, "No such file or directory"},
      {folder, folder, fmOpenRead, false, "Is a directory"},
      {folder, folder, fmOpenReadWrite, false, "Is a directory"},
      {withNul, FName + "\\0x", fmOpenRead, false, "Invalid argument"},
      {pipe, pipe, fmOpenRead, false, "Invalid argument"},  // refused, not waited on
      {"/dev/null", "/dev/null", fmOpenReadWrite, false, "Invalid argument"},
      {inMissingFolder, inMissingFolder, fmCreate, true, "No such file or directory"},
      {folder, folder, fmCreate, true, "Is a directory"},
      {withNul, FName + "\\0x", fmCreate, true, "Invalid argument"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Shown);
    const std::string expected =
        std::string(c.Create ? "Cannot create file \"" : "Cannot open file \"") + c.Shown + "\". " +
        c.Reason;
    if (c.Create) {
      EXPECT_THROW_MSG(TFileStream(c.Name, c.Mode), EFCreateError, expected);
    } else {
      EXPECT_THROW_MSG(TFileStream(c.Name, c.Mode), EFOpenError, expected);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(FName)) << "the name before the NUL byte is not touched";
  // A cast can produce a mode outside the enumeration, which is an argument error and not a file
  // error.
  EXPECT_THROW_MSG(TFileStream(FName, static_cast<TFileMode>(7)), EInvalidArgument,
                   "Invalid file mode (7)");
}

TEST_F(FileStreamTest, OpeningWithoutPermissionNamesTheReason) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may open any file";
  WriteFileBytes(FName, "secret");
  ::chmod(FName.c_str(), 0);
  EXPECT_THROW_MSG(TFileStream(FName, fmOpenRead), EFOpenError,
                   "Cannot open file \"" + FName + "\". Permission denied");
}

TEST_F(FileStreamTest, ReplacingCommitsTheNewContentAndLeavesNothingElse) {
  WriteFileBytes(FName, "old content");
  ::chmod(FName.c_str(), 0640);
  {
    TReplacingFileStream stream(FName);
    stream.WriteBuffer("new", 3);
    EXPECT_EQ(ReadFileBytes(FName), "old content") << "the old file stays until the commit";
    stream.Commit();
    // A second commit must be harmless and leave the committed content alone.
    stream.Commit();
  }
  EXPECT_EQ(ReadFileBytes(FName), "new");
  // The replacement takes over the old file's mode, 0640 here, instead of one derived from the
  // umask.
  EXPECT_EQ(Permissions(FName), 0640u);
  EXPECT_EQ(FFolder.Entries(), "data.txt");
}

TEST_F(FileStreamTest, ReplacingCreatesAMissingFile) {
  {
    TReplacingFileStream stream(FName);
    stream.WriteBuffer("first", 5);
    stream.Commit();
  }
  EXPECT_EQ(ReadFileBytes(FName), "first");
  EXPECT_EQ(FFolder.Entries(), "data.txt");
}

TEST_F(FileStreamTest, ReplacingWithoutCommitLeavesTheOldFile) {
  WriteFileBytes(FName, "old content");
  {
    TReplacingFileStream stream(FName);
    stream.WriteBuffer("half", 4);
  }
  EXPECT_EQ(ReadFileBytes(FName), "old content");
  EXPECT_EQ(FFolder.Entries(), "data.txt");
}

TEST_F(FileStreamTest, ReplacingErrorsNameTheFileAndLeaveNothingBehind) {
  const std::string inMissingFolder = FFolder.Path("no/such.txt");
  // The braces matter: with parentheses the statement would declare a variable of that name
  // instead of constructing a stream.
  EXPECT_THROW_MSG(TReplacingFileStream{inMissingFolder}, EFCreateError,
                   "Cannot create file \"" + inMissingFolder + "\". No such file or directory");

  // A target that a direct write could not open is refused before anything is written.
  const std::string folder = FFolder.Path("sub");
  std::filesystem::create_directory(folder);
  WriteFileBytes(FFolder.Path("sub/keep.txt"), "kept");
  EXPECT_THROW_MSG(TReplacingFileStream{folder}, EFCreateError,
                   "Cannot create file \"" + folder + "\". Is a directory");
  EXPECT_EQ(FFolder.Entries(), "sub");
  EXPECT_EQ(ReadFileBytes(FFolder.Path("sub/keep.txt")), "kept");
}

// Runs Check as an unprivileged user (in a child process when this one is the superuser, who may
// write any file) and answers whether it returned true.
bool AsUnprivilegedUser(const std::function<bool()>& Check) {
  // An ordinary user needs no child, so the check runs directly.
  if (::geteuid() != 0) return Check();
  const pid_t child = ::fork();
  if (child == 0) {
    // The group is dropped first, because after setuid the process no longer has the right to
    // change it. Leaving through _exit skips destructors and exit handlers, so the child does not
    // run the fixture's cleanup on the folder the parent still uses.
    const bool passed = ::setgid(65534) == 0 && ::setuid(65534) == 0 && Check();
    ::_exit(passed ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal has no exit code and counts as a failed check.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(FileStreamTest, ReplacingRefusesAFileThatCouldNotBeWrittenInPlace) {
  WriteFileBytes(FName, "read-only");
  ::chmod(FName.c_str(), 0444);
  ::chmod(FFolder.Path("").c_str(), 0777);  // the folder would let a new file be renamed in
  // The check answers with a bool because an expectation that failed in a forked child would not
  // be recorded in the parent. A constructor that does not throw falls through to false.
  EXPECT_TRUE(AsUnprivilegedUser([&] {
    try {
      TReplacingFileStream stream(FName);
    } catch (const EFCreateError& E) {
      return E.Message() == "Cannot create file \"" + FName + "\". Permission denied";
    }
    return false;
  }));
  EXPECT_EQ(ReadFileBytes(FName), "read-only");
  EXPECT_EQ(FFolder.Entries(), "data.txt");
}

TEST_F(FileStreamTest, ReplacingKeepsTheOwnerWhereTheProcessMay) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file to another user";
  WriteFileBytes(FName, "theirs");
  ASSERT_EQ(::chown(FName.c_str(), 65534, 65534), 0);
  {
    TReplacingFileStream stream(FName);
    stream.WriteBuffer("new", 3);
    stream.Commit();
  }
  struct stat status {};
  ::stat(FName.c_str(), &status);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
}

TEST_F(FileStreamTest, AKilledSaveLeavesNothingThatTheNextSaveKeeps) {
  WriteFileBytes(FName, "old content");
  // A process killed while it writes runs no destructor.
  const pid_t child = ::fork();
  // The child leaves by _exit with the stream still open and uncommitted, so its destructor never
  // runs, much as if the process had been killed.
  if (child == 0) {
    TReplacingFileStream stream(FName);
    stream.WriteBuffer("half", 4);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(ReadFileBytes(FName), "old content");
  // A hidden new file that no stream holds is one a killed save left (on a file system without
  // unnamed files, or killed while linking); one a living stream holds is kept.
  const std::string abandoned = FFolder.Path(".data.txt.1f2e.tmp");
  const std::string held = FFolder.Path(".data.txt.3c4d.tmp");
  WriteFileBytes(abandoned, "left behind");
  WriteFileBytes(held, "being written");
  const int holder = ::open(held.c_str(), O_RDONLY);
  // A flock lock belongs to this open of the file, so it also blocks another open within the same
  // process. That lets holder play the living stream; it has to stay open until the save below is
  // done.
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  {
    TReplacingFileStream stream(FName);
    stream.WriteBuffer("new", 3);
    stream.Commit();
  }
  ::close(holder);
  EXPECT_EQ(ReadFileBytes(FName), "new");
  // The unlocked 1f2e file is gone, while the locked 3c4d file survives beside the target.
  EXPECT_EQ(FFolder.Entries(), ".data.txt.3c4d.tmp data.txt");
}

}  // namespace
