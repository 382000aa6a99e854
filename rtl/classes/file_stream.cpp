#include "rtl/classes/file_stream.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "rtl/classes/messages.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/files.h"
#include "rtl/system/text.h"

namespace rtl {

namespace {

String SystemReason(int Error) { return std::generic_category().message(Error); }

// A name with a NUL byte would make the system act on the file named by its first part.
bool HasNul(const String& FileName) { return FileName.find('\0') != String::npos; }

// Messages show a NUL byte of a name as \0: where a message is shown, it ends at a NUL byte.
template <class E>
[[noreturn]] void RaiseFileError(const char* Message, const String& FileName, int Error) {
  const String shownName = StringReplaceAll(FileName, std::string_view("\0", 1), "\\0");
  throw E(Message, {shownName, SystemReason(Error)});
}

int OpenFlags(TFileMode Mode) {
  switch (Mode) {
    case fmOpenRead:
      return O_RDONLY;
    case fmOpenWrite:
      return O_WRONLY;
    case fmOpenReadWrite:
      return O_RDWR;
    case fmCreate:
      return O_RDWR | O_CREAT | O_TRUNC;
  }
  throw EInvalidArgument(SInvalidFileMode, {static_cast<int>(Mode)});
}

int OpenFile(const String& FileName, TFileMode Mode) {
  const int flags = OpenFlags(Mode) | O_CLOEXEC;
  const bool creating = Mode == fmCreate;
  const auto fail = [&](int Error) {
    if (creating) RaiseFileError<EFCreateError>(SFCreateError, FileName, Error);
    RaiseFileError<EFOpenError>(SFOpenError, FileName, Error);
  };
  if (HasNul(FileName)) fail(EINVAL);
  // Opened without blocking, so that a named pipe is refused below instead of waiting for a
  // peer; regular files do not block, and the flag is cleared again.
  const int handle = ::open(FileName.c_str(), flags | O_NONBLOCK, 0666);
  if (handle < 0) fail(errno);
  // The system opens folders, pipes and devices too; a stream is only ever over a regular file.
  struct stat status {};
  int error = 0;
  if (::fstat(handle, &status) != 0) {
    error = errno;
  } else if (S_ISDIR(status.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(status.st_mode)) {
    error = EINVAL;
  } else if (::fcntl(handle, F_SETFL, 0) != 0) {
    error = errno;
  }
  if (error != 0) {
    ::close(handle);
    fail(error);
  }
  return handle;
}

}  // namespace

// --- TFileStream

RTL_IMPLEMENT_CLASS(TFileStream)

TFileStream::TFileStream(const String& FileName, TFileMode Mode)
    : TFileStream(OpenFile(FileName, Mode), FileName) {}

TFileStream::TFileStream(int Handle, String FileName)
    : FHandle(Handle), FFileName(std::move(FileName)) {}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

// Regular files may still transfer fewer bytes than asked (a signal, a full disk); the loops
// go on until everything is moved, the file ends, or the system reports an error.
Integer TFileStream::Read(void* Buffer, Integer Count) {
  Integer done = 0;
  while (done < Count) {
    const ssize_t n =
        ::read(FHandle, static_cast<char*>(Buffer) + done, static_cast<std::size_t>(Count - done));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseFileError<EReadError>(SFileReadError, FFileName, errno);
    }
    done += static_cast<Integer>(n);
  }
  return done;
}

Integer TFileStream::Write(const void* Buffer, Integer Count) {
  Integer done = 0;
  while (done < Count) {
    const ssize_t n = ::write(FHandle, static_cast<const char*>(Buffer) + done,
                              static_cast<std::size_t>(Count - done));
    if (n == 0) break;  // the device takes nothing more: WriteBuffer reports the short write
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseFileError<EWriteError>(SFileWriteError, FFileName, errno);
    }
    done += static_cast<Integer>(n);
  }
  return done;
}

Int64 TFileStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  const int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
  const off_t pos = ::lseek(FHandle, static_cast<off_t>(Offset), whence);
  if (pos < 0) {
    if (errno == EINVAL) throw EStreamError(SInvalidSeekOffset, {Offset});
    RaiseFileError<EStreamError>(SFileSeekError, FFileName, errno);
  }
  return pos;
}

Int64 TFileStream::GetSize() {
  struct stat status {};
  if (::fstat(FHandle, &status) != 0) RaiseFileError<EReadError>(SFileReadError, FFileName, errno);
  return status.st_size;
}

void TFileStream::SetSize(Int64 NewSize) {
  if (NewSize < 0) throw EStreamError(SInvalidStreamSize, {NewSize});
  if (::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0)
    RaiseFileError<EWriteError>(SFileWriteError, FFileName, errno);
  if (GetPosition() > NewSize) SetPosition(NewSize);
}

void TFileStream::Flush() {
  if (::fsync(FHandle) != 0) RaiseFileError<EWriteError>(SFileWriteError, FFileName, errno);
}

void TFileStream::Close() {
  const int handle = std::exchange(FHandle, -1);
  if (handle >= 0 && ::close(handle) != 0) {
    RaiseFileError<EWriteError>(SFileWriteError, FFileName, errno);
  }
}

// --- TReplacingFileStream
//
// The new content goes into an unnamed file of the target's folder (O_TMPFILE), which is linked
// under a random hidden name and renamed over the target only on commit: a save killed before
// that leaves nothing. Where the file system has no unnamed files, the new file is created under
// the hidden name at once. Either way the new file is locked (flock) while its stream lives, so
// that a later save can tell a hidden file that a killed save left (no lock) from one that
// another save is writing, and removes the former.

RTL_IMPLEMENT_CLASS(TReplacingFileStream)

namespace {

// The hidden names of new versions of FileName: ".<name>.<hex>.tmp" in its folder.
String NewFilePrefix(const String& FileName) { return "." + ExtractFileName(FileName) + "."; }

bool IsNewFileName(std::string_view Entry, std::string_view Prefix) {
  if (!Entry.starts_with(Prefix) || !Entry.ends_with(".tmp")) return false;
  const std::string_view hex = Entry.substr(Prefix.size(), Entry.size() - Prefix.size() - 4);
  return !hex.empty() && hex.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

String FolderOf(const String& FileName) {
  const String path = ExtractFilePath(FileName);
  return path.empty() ? String(".") : path;
}

// Removes the new versions of FileName that no living stream holds: those a killed save left.
void RemoveAbandonedNewFiles(const String& FileName) {
  const String folder = FolderOf(FileName);
  const String prefix = NewFilePrefix(FileName);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsNewFileName(entry->d_name, prefix)) continue;
    const String name = ExtractFilePath(FileName) + entry->d_name;
    const int handle = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) continue;
    struct stat held {};
    struct stat named {};
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0 && ::fstat(handle, &held) == 0 &&
        ::lstat(name.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
        held.st_dev == named.st_dev) {
      ::unlink(name.c_str());
    }
    ::close(handle);
  }
  ::closedir(dir);
}

// Raises what a write into FileName in place would raise, when the file exists: a read-only
// file, one in a read-only folder or file system, a folder.
void CheckWritableInPlace(const String& FileName) {
  struct stat status {};
  if (::stat(FileName.c_str(), &status) != 0) return;
  const int handle = ::open(FileName.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (handle < 0) RaiseFileError<EFCreateError>(SFCreateError, FileName, errno);
  ::close(handle);
}

// Gives the new file the mode, and where the process may the owner and group, of the file it
// replaces. The mode comes last: a change of owner may clear its set-id bits.
void TakeOverAttributes(int Handle, const String& FileName) {
  struct stat old {};
  if (::stat(FileName.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
  if (::fchown(Handle, old.st_uid, old.st_gid) != 0) {
    [[maybe_unused]] const int ignored = ::fchown(Handle, static_cast<uid_t>(-1), old.st_gid);
  }
  ::fchmod(Handle, old.st_mode & 07777);
}

String RandomNewFileName(const String& FileName, std::random_device& Random) {
  return ExtractFilePath(FileName) + NewFilePrefix(FileName) + Format("%x", {Random()}) + ".tmp";
}

}  // namespace

TReplacingFileStream::TReplacingFileStream(const String& FileName)
    : TReplacingFileStream(FileName, CreateNewFile(FileName)) {}

TReplacingFileStream::TReplacingFileStream(const String& FileName, std::pair<int, String> NewFile)
    : TFileStream(NewFile.first, FileName), FNewFileName(std::move(NewFile.second)) {}

TReplacingFileStream::~TReplacingFileStream() {
  if (!FCommitted && !FNewFileName.empty()) DeleteFile(FNewFileName);
}

// A named new file is created exclusively under a random name, so it never meets another file,
// nor a link planted where a predictable name would be.
std::pair<int, String> TReplacingFileStream::CreateNewFile(const String& FileName) {
  if (HasNul(FileName)) RaiseFileError<EFCreateError>(SFCreateError, FileName, EINVAL);
  CheckWritableInPlace(FileName);
  RemoveAbandonedNewFiles(FileName);
  const auto ready = [&](int Handle, String Name) {
    ::flock(Handle, LOCK_EX);
    TakeOverAttributes(Handle, FileName);
    return std::pair<int, String>{Handle, std::move(Name)};
  };
  // An unnamed file is linked through /proc on commit, so it is used only where that is mounted.
  if (::access("/proc/self/fd", X_OK) == 0) {
    const int unnamed = ::open(FolderOf(FileName).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (unnamed >= 0) return ready(unnamed, String());
  }
  std::random_device random;
  constexpr int kAttempts = 32;
  int error = EEXIST;
  for (int attempt = 0; attempt < kAttempts && error == EEXIST; ++attempt) {
    String name = RandomNewFileName(FileName, random);
    const int handle = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle >= 0) return ready(handle, std::move(name));
    error = errno;
  }
  RaiseFileError<EFCreateError>(SFCreateError, FileName, error);
}

void TReplacingFileStream::Commit() {
  if (FCommitted) return;
  Flush();
  if (FNewFileName.empty()) LinkUnnamedFile();
  if (!RenameFile(FNewFileName, GetFileName())) {
    RaiseFileError<EFCreateError>(SFCreateError, GetFileName(), errno);
  }
  FCommitted = true;
  Close();
}

// Gives the unnamed new file a hidden name beside the target, through its descriptor's entry
// in /proc (linking by descriptor alone needs a privilege).
void TReplacingFileStream::LinkUnnamedFile() {
  const String self = "/proc/self/fd/" + std::to_string(GetHandle());
  std::random_device random;
  constexpr int kAttempts = 32;
  int error = EEXIST;
  for (int attempt = 0; attempt < kAttempts && error == EEXIST; ++attempt) {
    String name = RandomNewFileName(GetFileName(), random);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      FNewFileName = std::move(name);
      return;
    }
    error = errno;
  }
  RaiseFileError<EFCreateError>(SFCreateError, GetFileName(), error);
}

}  // namespace rtl
