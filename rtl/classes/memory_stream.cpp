/*
 * Reads, seeks and writes within a single block of memory, tracked by a pointer, a size and a
 * position that the reading base and the growing stream share. Changes of size or capacity pass
 * through Resize, which asks the virtual Realloc for a block only when the capacity differs and
 * then records block and size with SetPointer. The position may lie past the size: reading there
 * yields nothing, and writing there first fills the gap. Loading sets the size before it copies
 * the bytes in.
 */
#include "rtl/classes/memory_stream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "rtl/classes/file_stream.h"
#include "rtl/classes/messages.h"
#include "rtl/system/exceptions.h"

namespace rtl {

namespace {

constexpr Int64 kBlockSize = 8 * 1024;

// Takes Int64 so that a size beyond 32 bits is caught before it is narrowed; after this check a
// cast to Integer loses nothing.
void CheckStreamSize(Int64 Size) {
  if (Size < 0) throw EStreamError(SInvalidStreamSize, {Size});
  if (Size > MaxMemoryStreamSize) {
    throw EStreamError(SMemoryStreamTooLarge, {Size, MaxMemoryStreamSize});
  }
}

}  // namespace

// --- TCustomMemoryStream

RTL_IMPLEMENT_CLASS(TCustomMemoryStream)

Integer TCustomMemoryStream::Read(void* Buffer, Integer Count) {
  // Seek may have left the position past the end. An empty stream stops here too, so memmove never
  // sees its null block.
  if (Count <= 0 || FPosition >= FSize) return 0;
  // With 10 bytes, position 7 and Count 8, this gives 3; the next call answers 0.
  const auto n = static_cast<Integer>(std::min<Int64>(Count, FSize - FPosition));
  // memmove: a stream may be read into its own memory (LoadFromStream from itself).
  std::memmove(Buffer, static_cast<char*>(FMemory) + FPosition, static_cast<std::size_t>(n));
  FPosition += n;
  return n;
}

Int64 TCustomMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  const Int64 base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : FSize;
  Int64 target = 0;
  // Only a negative or overflowing target is refused; there is no upper limit. The throw comes
  // before FPosition is assigned, so a failed seek keeps the old position.
  if (__builtin_add_overflow(base, Offset, &target) || target < 0) {
    throw EStreamError(SInvalidSeekOffset, {Offset});
  }
  FPosition = target;
  return target;
}

void TCustomMemoryStream::SaveToStream(TStream& Stream) { Stream.WriteBuffer(FMemory, FSize); }

void TCustomMemoryStream::SaveToFile(const String& FileName) {
  TReplacingFileStream file(FileName);
  SaveToStream(file);
  // Reached only when the whole content was written; an exception from SaveToStream skips it.
  file.Commit();
}

// The previous block is not freed here; releasing it is up to whoever supplied it.
void TCustomMemoryStream::SetPointer(void* Ptr, Integer Size) {
  FMemory = Ptr;
  FSize = Size;
}

// --- TMemoryStream

RTL_IMPLEMENT_CLASS(TMemoryStream)

TMemoryStream::~TMemoryStream() { std::free(FHeapBlock); }

Integer TMemoryStream::Write(const void* Buffer, Integer Count) {
  if (Count <= 0) return 0;
  CheckStreamSize(FPosition);  // first, so that the sum below cannot overflow
  const Int64 end = FPosition + Count;
  CheckStreamSize(end);
  if (end > FSize) {
    const Integer oldSize = FSize;
    // While the end fits, FCapacity is passed back unchanged, so Resize only updates the size.
    Resize(std::max<Integer>(FCapacity, static_cast<Integer>(end)), static_cast<Integer>(end));
    // Size 10, position 20 and 5 bytes to write: bytes 10 to 19 are zeroed here, 20 to 24 are
    // copied below, and the size becomes 25.
    if (FPosition > oldSize) {
      std::memset(static_cast<char*>(FMemory) + oldSize, 0,
                  static_cast<std::size_t>(FPosition - oldSize));
    }
  }
  std::memcpy(static_cast<char*>(FMemory) + FPosition, Buffer, static_cast<std::size_t>(Count));
  FPosition = end;
  return Count;
}

void TMemoryStream::SetSize(Int64 NewSize) {
  CheckStreamSize(NewSize);
  const Integer oldSize = FSize;
  const auto size = static_cast<Integer>(NewSize);
  // Asks for the exact size as capacity, so shrinking reaches Realloc as well, unlike in Write.
  Resize(size, size);
  if (size > oldSize) {
    std::memset(static_cast<char*>(FMemory) + oldSize, 0, static_cast<std::size_t>(size - oldSize));
  }
  FPosition = std::min<Int64>(FPosition, size);
}

void TMemoryStream::Clear() {
  Resize(0, 0);
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream) {
  Stream.SetPosition(0);
  const Int64 count = Stream.GetSize();
  // Rejects a source too large for 32 bits before the cast below. The old content is already
  // resized if reading then fails.
  SetSize(count);
  Stream.ReadBuffer(FMemory, static_cast<Integer>(count));
}

void TMemoryStream::LoadFromFile(const String& FileName) {
  TFileStream file(FileName, fmOpenRead);
  LoadFromStream(file);
}

void TMemoryStream::SetCapacity(Integer NewCapacity) {
  if (NewCapacity < FSize) throw EStreamError(SCapacityBelowSize, {NewCapacity, FSize});
  Resize(NewCapacity, FSize);
}

void* TMemoryStream::Realloc(Integer& NewCapacity) {
  // Handled apart because what realloc does with size 0 depends on the C library.
  if (NewCapacity == 0) {
    std::free(FHeapBlock);
    FHeapBlock = nullptr;
    return nullptr;
  }
  Int64 wanted = NewCapacity;
  // From 81920, a request for 81921 becomes 102400 here and 106496 (13 blocks) after rounding.
  if (wanted > FCapacity) wanted = std::max<Int64>(wanted, FCapacity + FCapacity / 4);
  wanted =
      std::min<Int64>((wanted + kBlockSize - 1) / kBlockSize * kBlockSize, MaxMemoryStreamSize);
  // A request for 100 bytes when the capacity is 8192 rounds to 8192 again, so the block stays as
  // it is.
  if (wanted == FCapacity && FHeapBlock != nullptr) {
    NewCapacity = FCapacity;
    return FHeapBlock;
  }
  // Kept in a local first: when realloc fails the old block is still valid, and FHeapBlock must go
  // on pointing to it.
  void* block = std::realloc(FHeapBlock, static_cast<std::size_t>(wanted));
  if (block == nullptr) throw EOutOfMemory(SMemoryStreamError);
  FHeapBlock = block;
  NewCapacity = static_cast<Integer>(wanted);
  return block;
}

// Every capacity change goes through Realloc, so a descendant's memory stays the stream's.
void TMemoryStream::Resize(Integer NewCapacity, Integer NewSize) {
  void* memory = GetMemory();
  if (NewCapacity != FCapacity) {
    // Realloc may raise NewCapacity through the reference, so FCapacity is set afterwards. If it
    // throws, capacity, pointer and size keep their old values.
    memory = Realloc(NewCapacity);
    FCapacity = NewCapacity;
  }
  SetPointer(memory, NewSize);
}

}  // namespace rtl
