// TDataSet: the ring of record buffers, fetching rows into it, and Resync.
//
// Ring positions 0 .. FBufferCount name the buffers in row order; position FBufferedCount (the
// one after the last row) is the temporary buffer a fetch fills. Position i is the physical
// buffer FBuffers[(FRingStart + i) mod (FBufferCount + 1)]. Moving the whole ring one row on
// (the first row drops out at the end of a forward move, the last at the start of a backward
// one) only turns FRingStart, so scrolling through any number of rows allocates nothing and
// costs the same for every BufferCount.
#include <algorithm>

#include "rtl/db/data_source.h"
#include "rtl/db/dataset.h"
#include "rtl/db/messages.h"

namespace rtl {

TRecordBuffer TDataSet::AllocRecordBuffer() { return new Byte[GetRecordSize()](); }

void TDataSet::FreeRecordBuffer(TRecordBuffer& Buffer) {
  delete[] Buffer;
  Buffer = nullptr;
}

void TDataSet::UpdateBufferCount() {
  if (!FInternalOpenComplete) return;
  Integer count = 1;
  for (const TDataSource* source : FDataSources) {
    for (const TDataLink* link : source->FDataLinks) count = std::max(count, link->FBufferCount);
  }
  SetBufferCount(count);
}

void TDataSet::SetBufferCount(Integer Value) {
  if (Value == FBufferCount && !FBuffers.empty()) return;
  // Put ring position i at FBuffers[i], so that the ring can grow and shrink at its end.
  std::rotate(FBuffers.begin(), FBuffers.begin() + static_cast<std::ptrdiff_t>(FRingStart),
              FBuffers.end());
  FRingStart = 0;
  // A smaller ring keeps the rows around the active one: those before the new window go first,
  // then those after it.
  Integer droppedAtFront = 0;
  if (FBufferedCount > Value) {
    droppedAtFront = std::max(0, FActiveRecord - (Value - 1));
    std::rotate(FBuffers.begin(), FBuffers.begin() + droppedAtFront,
                FBuffers.begin() + FBufferedCount);
    FBufferedCount = std::min(FBufferedCount - droppedAtFront, Value);
    FActiveRecord -= droppedAtFront;
    FCurrentRecord -= droppedAtFront;
    if (FCurrentRecord < 0 || FCurrentRecord >= FBufferedCount) FCurrentRecord = -1;
  }
  const std::size_t size = static_cast<std::size_t>(Value) + 1;
  while (FBuffers.size() > size) {
    FreeRecordBuffer(FBuffers.back());
    FBuffers.pop_back();
  }
  FBuffers.reserve(size);  // so that push_back cannot fail once a buffer is allocated
  while (FBuffers.size() < size) FBuffers.push_back(AllocRecordBuffer());
  if (FOwnCalcBuffer == nullptr) {
    FOwnCalcBuffer = AllocRecordBuffer();
    FCalcBuffer = FOwnCalcBuffer;
  }
  FBufferCount = Value;

  GetNextRecords();
  const Integer fetchedAtFront = FBufferedCount < FBufferCount ? GetPriorRecords() : 0;
  // The links' windows follow their rows to their new ring positions.
  const Integer shift = fetchedAtFront - droppedAtFront;
  for (const TDataSource* source : FDataSources) {
    for (TDataLink* link : source->FDataLinks) {
      if (!link->FActive) continue;
      link->FFirstRecord += shift;
      link->UpdateRange(0);
    }
  }
}

void TDataSet::FreeBuffers() {
  ClearBuffers();
  for (TRecordBuffer& buffer : FBuffers) FreeRecordBuffer(buffer);
  FBuffers.clear();
  FRingStart = 0;
  FBufferCount = 0;
  if (FOwnCalcBuffer != nullptr) FreeRecordBuffer(FOwnCalcBuffer);
  FCalcBuffer = nullptr;
}

void TDataSet::ClearBuffers() {
  FBufferedCount = 0;
  FActiveRecord = 0;
  FCurrentRecord = -1;
  FBof = true;
  FEof = true;
}

void TDataSet::ActivateBuffers() {
  FBufferedCount = 1;
  FActiveRecord = 0;
  FBof = false;
  FEof = false;
}

void TDataSet::MoveBuffer(Integer From, Integer To) {
  if (From == To) return;
  const std::size_t ringSize = FBuffers.size();
  const auto last = static_cast<Integer>(ringSize) - 1;
  if (From == 0 && To == last) {
    FRingStart = FRingStart + 1 == ringSize ? 0 : FRingStart + 1;
  } else if (From == last && To == 0) {
    FRingStart = FRingStart == 0 ? ringSize - 1 : FRingStart - 1;
  } else {
    const TRecordBuffer moved = FBuffers[Slot(From)];
    const Integer step = From < To ? 1 : -1;
    for (Integer i = From; i != To; i += step) FBuffers[Slot(i)] = FBuffers[Slot(i + step)];
    FBuffers[Slot(To)] = moved;
  }
  // The cursor stays on the row it is on, wherever that row's buffer went.
  if (FCurrentRecord == From) {
    FCurrentRecord = To;
  } else if (FCurrentRecord >= std::min(From, To) && FCurrentRecord <= std::max(From, To)) {
    FCurrentRecord += From < To ? -1 : 1;
  }
}

void TDataSet::SetCurrentRecord(Integer Index) {
  if (FCurrentRecord == Index) return;
  const TRecordBuffer buffer = GetBuffer(Index);
  switch (GetBookmarkFlag(buffer)) {
    case bfCurrent:
    case bfInserted:
      InternalSetToRecord(buffer);
      break;
    case bfBOF:
      InternalFirst();
      break;
    case bfEOF:
      InternalLast();
      break;
  }
  FCurrentRecord = Index;
}

void TDataSet::UpdateCursorPos() {
  if (FBufferedCount > 0) SetCurrentRecord(FActiveRecord);
}

bool TDataSet::FetchIntoTempBuffer(TGetMode GetMode) {
  TGetResult result;
  try {
    result = GetRecord(TempBuffer(), GetMode, true);
  } catch (...) {
    CursorPosChanged();
    throw;
  }
  if (result == grOK) return true;
  CursorPosChanged();
  return false;
}

bool TDataSet::GetNextRecord() {
  TGetMode mode = gmNext;
  if (FBufferedCount > 0) {
    SetCurrentRecord(FBufferedCount - 1);
    // The cursor stands on the row an inserted last buffer displaced; that row comes next.
    if (FState == dsInsert && FCurrentRecord == FActiveRecord &&
        GetBookmarkFlag(ActiveBuffer()) == bfInserted) {
      mode = gmCurrent;
    }
  }
  if (!FetchIntoTempBuffer(mode)) return false;
  if (FBufferedCount == 0) {
    ActivateBuffers();
  } else if (FBufferedCount < FBufferCount) {
    ++FBufferedCount;
  } else {
    MoveBuffer(0, FBufferCount);
  }
  FCurrentRecord = FBufferedCount - 1;
  return true;
}

bool TDataSet::GetPriorRecord() {
  if (FBufferedCount > 0) SetCurrentRecord(0);
  if (!FetchIntoTempBuffer(gmPrior)) return false;
  if (FBufferedCount == 0) {
    ActivateBuffers();
  } else if (FBufferedCount < FBufferCount) {
    // The last ring position is free: the new row goes there, and turning the ring brings it to
    // the front.
    std::swap(FBuffers[Slot(FBufferedCount)], FBuffers[Slot(FBufferCount)]);
    MoveBuffer(FBufferCount, 0);
    ++FBufferedCount;
    ++FActiveRecord;
  } else {
    MoveBuffer(FBufferCount, 0);
  }
  FCurrentRecord = 0;
  return true;
}

Integer TDataSet::GetNextRecords() {
  Integer fetched = 0;
  while (FBufferedCount < FBufferCount && GetNextRecord()) ++fetched;
  return fetched;
}

Integer TDataSet::GetPriorRecords() {
  Integer fetched = 0;
  while (FBufferedCount < FBufferCount && GetPriorRecord()) ++fetched;
  return fetched;
}

void TDataSet::Resync(TResyncMode Mode) {
  if (Mode.Contains(rmExact)) {
    CursorPosChanged();
    if (GetRecord(TempBuffer(), gmCurrent, true) != grOK) DatabaseError(SRecordNotFound, this);
  } else if (GetRecord(TempBuffer(), gmCurrent, false) != grOK &&
             GetRecord(TempBuffer(), gmNext, false) != grOK &&
             GetRecord(TempBuffer(), gmPrior, false) != grOK) {
    ClearBuffers();
    DataEvent(deDataSetChange, 0);
    return;
  }
  Integer before = Mode.Contains(rmCenter) ? (FBufferCount - 1) / 2 : FActiveRecord;
  // The fetched row becomes the only one; the cursor is on it.
  std::swap(FBuffers[Slot(FBufferedCount)], FBuffers[Slot(0)]);
  ActivateBuffers();
  FCurrentRecord = 0;
  try {
    while (before > 0 && GetPriorRecord()) --before;
    GetNextRecords();
    GetPriorRecords();
  } catch (...) {
    DataEvent(deDataSetChange, 0);
    throw;
  }
  DataEvent(deDataSetChange, 0);
}

}  // namespace rtl
