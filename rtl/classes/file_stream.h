// File streams: a stream over an open file, and one that replaces a file safely.
//
//   TFileStream in("data.txt", fmOpenRead);        // EFOpenError when it cannot be opened
//
//   TReplacingFileStream out("data.txt");          // writes a new file beside data.txt
//   out.WriteBuffer(bytes.data(), n);
//   out.Commit();                                   // renames it over data.txt
//
// Errors name the file and the system's reason, for example
//   Cannot open file "data.txt". No such file or directory
// Reading and writing raise EReadError or EWriteError when the system fails (a full disk, a
// file opened only for the other direction); reaching the end of the file is no error.
#pragma once

#include <utility>

#include "rtl/classes/stream.h"
#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

enum TFileMode : Word {
  fmOpenRead = 0x0000,       // an existing file, for reading
  fmOpenWrite = 0x0001,      // an existing file, for writing
  fmOpenReadWrite = 0x0002,  // an existing file, for both
  fmCreate = 0xFF00,         // a new or emptied file, for both
};

class WEXRTL_API TFileStream : public TStream {
  RTL_DECLARE_CLASS(TFileStream, TStream)

 public:
  // Opens FileName at position 0. The fmOpen… modes need an existing regular file and raise
  // EFOpenError otherwise; fmCreate creates the file or empties an existing one and raises
  // EFCreateError when it cannot. Any other Mode raises EInvalidArgument.
  TFileStream(const String& FileName, TFileMode Mode);
  // Closes the file (a failure to close is not reported; Commit of TReplacingFileStream is the
  // way to learn that written data reached the disk).
  ~TFileStream() override;

  Integer Read(void* Buffer, Integer Count) override;
  Integer Write(const void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 GetSize() override;
  void SetSize(Int64 NewSize) override;

  // The name the stream was opened with; messages name it.
  const String& GetFileName() const { return FFileName; }

 protected:
  // Adopts an open file descriptor, closed by the destructor; FileName is the name messages show.
  TFileStream(int Handle, String FileName);

  // Flushes the file to the disk, and closes it; EWriteError when the system reports a failure.
  void Flush();
  void Close();
  int GetHandle() const { return FHandle; }

 private:
  int FHandle;
  String FFileName;
};

// Writes a new version of a file. The content goes into a new file in the same folder (unnamed
// where the file system allows, else under a hidden name derived from FileName); Commit flushes
// it to the disk and renames it over FileName in one step, so readers see either the old file or
// the complete new one. A stream destroyed without Commit, or whose Commit failed, removes the
// new file and leaves FileName untouched; a new file that a killed process left is removed by the
// next stream for the same FileName. The new file takes the permissions, and where the process
// may the owner and group, of the file it replaces. A hard link to FileName keeps the old content:
// the name gets a new file.
class WEXRTL_API TReplacingFileStream final : public TFileStream {
  RTL_DECLARE_CLASS(TReplacingFileStream, TFileStream)

 public:
  // EFCreateError naming FileName when the new file cannot be created (a missing folder, no
  // permission), or when FileName exists but could not be written in place (a read-only file, a
  // folder): the error a direct write would give.
  explicit TReplacingFileStream(const String& FileName);
  ~TReplacingFileStream() override;

  // EWriteError when the content cannot be flushed, EFCreateError when FileName cannot be
  // replaced (FileName a folder, no permission). A Commit after a successful one does nothing.
  void Commit();

 private:
  // The descriptor and name of a new, empty file beside FileName.
  // An unnamed new file has an empty name.
  static std::pair<int, String> CreateNewFile(const String& FileName);
  TReplacingFileStream(const String& FileName, std::pair<int, String> NewFile);
  void LinkUnnamedFile();

  String FNewFileName;
  bool FCommitted = false;
};

}  // namespace rtl
