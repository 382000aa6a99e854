// TStream: the abstract byte stream that memory blocks, files and blobs are read and written
// through.
//
//   TMemoryStream s;
//   s.WriteBuffer("abc", 3);
//   s.SetPosition(0);
//   char buf[3];
//   s.ReadBuffer(buf, 3);        // EReadError when fewer than 3 bytes are left
//
// A stream has a size and a position (both in bytes, 0-based). Read and Write transfer at most
// Count bytes at the position, advance it and answer how many bytes they moved; ReadBuffer and
// WriteBuffer insist on all Count bytes. Buffers are the caller's and must hold Count bytes.
// A negative Count moves nothing: Read and Write answer 0, the …Buffer forms and CopyFrom raise
// EStreamError.
#pragma once

#include "rtl/classes/object.h"
#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

enum TSeekOrigin : Byte { soBeginning, soCurrent, soEnd };

class WEXRTL_API TStream : public TObject {
  RTL_DECLARE_CLASS(TStream, TObject)

 public:
  TStream() = default;
  ~TStream() override;

  // Transfer up to Count bytes at the position and advance it; answer the number of bytes
  // moved (fewer than Count at the end of a stream that cannot grow, never negative).
  virtual Integer Read(void* Buffer, Integer Count) = 0;
  virtual Integer Write(const void* Buffer, Integer Count) = 0;

  // Moves the position to Offset from the origin and answers the new position. A position
  // before the start raises EStreamError; one past the end is allowed (a later write there
  // fills the gap with zero bytes).
  virtual Int64 Seek(Int64 Offset, TSeekOrigin Origin) = 0;

  // Raise EReadError or EWriteError unless exactly Count bytes are transferred.
  void ReadBuffer(void* Buffer, Integer Count);
  void WriteBuffer(const void* Buffer, Integer Count);

  // Copies Count bytes from Source's position into this stream and answers the number copied;
  // Count 0 copies the whole of Source from its start. A Source shorter than Count raises
  // EReadError after copying what it had.
  Int64 CopyFrom(TStream& Source, Int64 Count);

  Int64 GetPosition() { return Seek(0, soCurrent); }
  void SetPosition(Int64 Pos) { Seek(Pos, soBeginning); }

  virtual Int64 GetSize();
  // Cuts or extends the stream (new bytes are zero); a position past the new end moves to it.
  virtual void SetSize(Int64 NewSize) = 0;
};

}  // namespace rtl
