#include "rtl/classes/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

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

void TFileStream::FlushAndClose() {
  const int handle = FHandle;
  FHandle = -1;
  const bool flushed = ::fsync(handle) == 0;
  const int error = errno;
  if (::close(handle) != 0 || !flushed) {
    RaiseFileError<EWriteError>(SFileWriteError, FFileName, flushed ? errno : error);
  }
}

// --- TReplacingFileStream

RTL_IMPLEMENT_CLASS(TReplacingFileStream)

TReplacingFileStream::TReplacingFileStream(const String& FileName)
    : TReplacingFileStream(FileName, CreateNewFile(FileName)) {}

TReplacingFileStream::TReplacingFileStream(const String& FileName, std::pair<int, String> NewFile)
    : TFileStream(NewFile.first, FileName), FNewFileName(std::move(NewFile.second)) {}

TReplacingFileStream::~TReplacingFileStream() {
  if (!FCommitted) DeleteFile(FNewFileName);
}

// The new file is created exclusively under a random name, so it never meets another file, nor
// a link planted where a predictable name would be.
std::pair<int, String> TReplacingFileStream::CreateNewFile(const String& FileName) {
  if (HasNul(FileName)) RaiseFileError<EFCreateError>(SFCreateError, FileName, EINVAL);
  const String prefix = ExtractFilePath(FileName) + "." + ExtractFileName(FileName) + ".";
  std::random_device random;
  constexpr int kAttempts = 32;
  int error = EEXIST;
  for (int attempt = 0; attempt < kAttempts && error == EEXIST; ++attempt) {
    const String name = prefix + Format("%x", {random()}) + ".tmp";
    const int handle = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle >= 0) {
      struct stat old {};
      if (::stat(FileName.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(handle, old.st_mode & 07777);
      }
      return {handle, name};
    }
    error = errno;
  }
  RaiseFileError<EFCreateError>(SFCreateError, FileName, error);
}

void TReplacingFileStream::Commit() {
  if (FCommitted) return;
  FlushAndClose();
  if (!RenameFile(FNewFileName, GetFileName())) {
    RaiseFileError<EFCreateError>(SFCreateError, GetFileName(), errno);
  }
  FCommitted = true;
}

}  // namespace rtl
