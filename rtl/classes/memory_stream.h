// Memory streams: a stream over one block of memory.
//
// TCustomMemoryStream reads and seeks over a block that its descendant supplies (SetPointer).
// TMemoryStream owns a growing block and obtains every change of it from the virtual Realloc,
// so a descendant can supply the memory itself:
//
//   class TVectorStream : public TMemoryStream {     // keeps capacity = size exactly
//    protected:
//     void* Realloc(Integer& NewCapacity) override {
//       FBytes.resize(NewCapacity);                    // keeps the bytes up to the new size
//       return NewCapacity == 0 ? nullptr : FBytes.data();
//     }
//     std::vector<char> FBytes;
//   };
//
// Sizes and capacities are 32-bit: a memory stream holds at most MaxMemoryStreamSize bytes, and
// a write or size beyond that raises EStreamError.
#pragma once

#include <limits>

#include "rtl/classes/stream.h"
#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

inline constexpr Integer MaxMemoryStreamSize = std::numeric_limits<Integer>::max();

class WEXRTL_API TCustomMemoryStream : public TStream {
  RTL_DECLARE_CLASS(TCustomMemoryStream, TStream)

 public:
  Integer Read(void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 GetSize() override { return FSize; }

  // The whole content (from byte 0, whatever the position) written at Stream's position.
  void SaveToStream(TStream& Stream);
  // Replaces the file with the content: a new file is written beside it and renamed over it;
  // on failure the old file is untouched and EFCreateError or EWriteError is raised.
  void SaveToFile(const String& FileName);

  // The block: Size bytes, owned as the descendant says; nullptr while the stream is empty.
  void* GetMemory() const { return FMemory; }

 protected:
  // Makes Ptr, holding Size bytes, the stream's memory; the position is kept.
  void SetPointer(void* Ptr, Integer Size);

 private:
  friend class TMemoryStream;

  void* FMemory = nullptr;
  Integer FSize = 0;
  Int64 FPosition = 0;
};

class WEXRTL_API TMemoryStream : public TCustomMemoryStream {
  RTL_DECLARE_CLASS(TMemoryStream, TCustomMemoryStream)

 public:
  TMemoryStream() = default;
  // Frees the block that TMemoryStream's own Realloc allocated. A descendant that supplies the
  // memory itself releases it in its own destructor (Clear, or its storage's destructor).
  ~TMemoryStream() override;

  // Writes at the position, growing the stream when the write ends past the end (a gap between
  // the old end and the position is filled with zero bytes).
  Integer Write(const void* Buffer, Integer Count) override;
  void SetSize(Int64 NewSize) override;

  // Size, position and capacity become 0 and the memory is released (Realloc with 0).
  void Clear();

  // Replaces the content with the whole of Stream (read from its start); the position is kept,
  // or moved to the new end when it lies past it.
  void LoadFromStream(TStream& Stream);
  // Replaces the content with the file's bytes; EFOpenError when the file cannot be opened.
  void LoadFromFile(const String& FileName);

  // Room reserved for the content. Setting a capacity below the size raises EStreamError.
  Integer GetCapacity() const { return FCapacity; }
  void SetCapacity(Integer NewCapacity);

 protected:
  // Called whenever the capacity must change, with the exact capacity wanted: answers the
  // memory of that capacity, holding the current bytes up to the smaller of the old and new
  // capacities, or nullptr for 0. It may raise NewCapacity (never lower it); the stream then
  // takes the value it leaves as its capacity. The default allocates on the heap and rounds
  // up to blocks of 8 KB, growing by at least a quarter so that many small writes copy the
  // content only a few times; it raises EOutOfMemory when no memory is left.
  virtual void* Realloc(Integer& NewCapacity);

 private:
  void Resize(Integer NewCapacity, Integer NewSize);

  Integer FCapacity = 0;
  void* FHeapBlock = nullptr;  // what the default Realloc allocated, freed by the destructor
};

}  // namespace rtl
