/*
 * Builds the all-or-error transfers, the copy and the default size query on the virtual Read,
 * Write and Seek that a derived stream supplies.
 */
#include "rtl/classes/stream.h"

#include <algorithm>
#include <array>

#include "rtl/classes/messages.h"
#include "rtl/system/exceptions.h"

namespace rtl {

namespace {

void CheckByteCount(Int64 Count) {
  if (Count < 0) throw EStreamError(SInvalidByteCount, {Count});
}

}  // namespace

RTL_IMPLEMENT_CLASS(TStream)

TStream::~TStream() = default;

void TStream::ReadBuffer(void* Buffer, Integer Count) {
  CheckByteCount(Count);
  if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError(SReadError);
}

void TStream::WriteBuffer(const void* Buffer, Integer Count) {
  CheckByteCount(Count);
  if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError(SWriteError);
}

Int64 TStream::CopyFrom(TStream& Source, Int64 Count) {
  CheckByteCount(Count);
  // Count becomes the full size of Source, so an empty Source skips the loop and answers 0.
  if (Count == 0) {
    Source.SetPosition(0);
    Count = Source.GetSize();
  }
  std::array<char, 64 * 1024> buffer;
  for (Int64 left = Count; left > 0;) {
    const auto chunk = static_cast<Integer>(std::min<Int64>(left, buffer.size()));
    const Integer got = Source.Read(buffer.data(), chunk);
    // Written before the shortfall is reported, so the bytes Source did deliver are kept.
    WriteBuffer(buffer.data(), got);
    if (got != chunk) throw EReadError(SReadError);
    left -= chunk;
  }
  return Count;
}

// Measured by seeking to the end, so the old position is noted first and restored afterwards.
Int64 TStream::GetSize() {
  const Int64 pos = Seek(0, soCurrent);
  const Int64 size = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return size;
}

}  // namespace rtl
