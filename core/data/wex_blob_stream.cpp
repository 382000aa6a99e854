#include "core/data/wex_blob_stream.h"

#include <cstring>
#include <utility>

#include "core/data/messages.h"
#include "core/data/wex_custom_data.h"
#include "rtl/classes/exception_handler.h"
#include "rtl/classes/messages.h"
#include "rtl/db/messages.h"

namespace wex {

using namespace rtl;

namespace {

TWexCustomData* WexDataSetOf(const TBlobField* Field) {
  if (Field == nullptr) throw EInvalidArgument(SBlobStreamNoField);
  auto* dataSet = dynamic_cast<TWexCustomData*>(Field->GetDataSet());
  if (dataSet == nullptr) throw EInvalidCast(SBlobFieldNotWexData, {Field->GetDisplayName()});
  return dataSet;
}

// A blob value that is an array, as the storage keeps it: a byte array with bounds 0 .. n - 1.
// A variant array becomes the bytes its elements convert to, an array with other bounds is
// moved to 0, so that the stream's size is always the storage's number of bytes.
Variant ZeroBasedBytes(const Variant& Value) {
  Variant bytes = VarAsType(Value, varArray | varByte);
  const Integer low = VarArrayLowBound(bytes, 1);
  if (low == 0) return bytes;
  const Int64 count = Int64{VarArrayHighBound(bytes, 1)} - low + 1;
  Variant moved = VarArrayCreate(0, static_cast<Integer>(count - 1), varByte);
  const void* source = VarArrayLock(bytes);
  std::memcpy(VarArrayLock(moved), source, static_cast<std::size_t>(count));
  VarArrayUnlock(moved);
  VarArrayUnlock(bytes);
  return moved;
}

// What the storage holds, by the field's type, as the platform's blob fields hold their values:
// 8-bit text for the memo types, UTF-16 text for the wide memo, bytes for the others.
enum TStorageKind : Byte { skText, skWideText, skBytes };

TStorageKind StorageKindOf(const TBlobField& Field) {
  switch (Field.GetBlobType()) {
    case ftMemo:
    case ftFmtMemo:
    case ftOraClob:
      return skText;
    case ftWideMemo:
      return skWideText;
    default:
      return skBytes;
  }
}

// Sets the length of Storage in its own units (bytes, or UTF-16 units for a wide text), keeping
// what it holds up to the new length; new units are 0. Null (and, for bytes, empty) starts an
// empty storage of the kind.
void SetStorageLength(Variant& Storage, TStorageKind Kind, Integer Length) {
  if (Kind == skBytes) {
    if (VarIsNull(Storage) || VarIsEmpty(Storage)) {
      Storage = VarArrayCreate(0, Length - 1, varByte);
    } else {
      VarArrayRedim(Storage, Length - 1);
    }
    return;
  }
  if (VarIsNull(Storage)) Storage = Kind == skText ? Variant(String()) : Variant(WideString());
  VarStrSetLength(Storage, Length);
}

}  // namespace

RTL_IMPLEMENT_CLASS(TWexBlobStream)

TWexBlobStream::TWexBlobStream(TBlobField* Field, TBlobStreamMode Mode)
    : FField(Field), FDataSet(WexDataSetOf(Field)), FFieldData(Null()), FStreamData(Null()) {
  TRecordBuffer buffer = nullptr;
  if (!FDataSet->GetRecordBuffer(buffer)) return;
  if (Mode != bmRead) {
    if (FField->GetReadOnly())
      DatabaseErrorFmt(SFieldReadOnly, {FField->GetDisplayName()}, FDataSet);
    const TDataSetState state = FDataSet->GetState();
    if (state != dsEdit && state != dsInsert) DatabaseError(SNotEditing, FDataSet);
  }
  if (Mode == bmWrite) {
    Truncate();
  } else {
    ReadBlobData();
  }
}

TWexBlobStream::~TWexBlobStream() {
  const auto size = static_cast<Integer>(GetSize());
  Variant storage = ReleaseStorage();
  Clear();  // the memory stream lets go of the storage's bytes; Realloc has nothing left to free
  if (!FModified) return;
  try {
    // The content is the stream's Size bytes: neither a capacity reserved past them nor the
    // odd last byte of a wide text (no whole unit) is part of it.
    Variant content = Null();
    if (size > 0) {
      const TStorageKind kind = StorageKindOf(*FField);
      content = std::move(storage);
      SetStorageLength(content, kind, kind == skWideText ? size / 2 : size);
    }
    // SetFieldData announces the change itself (deFieldChange in the edit states); announcing
    // it again would run the field's OnChange twice.
    FDataSet->SetFieldData(FField, &content, true);
    FField->SetModified(true);
  } catch (...) {
    ApplicationHandleException(this);
  }
}

Integer TWexBlobStream::Write(const void* Buffer, Integer Count) {
  const Integer written = Inherited::Write(Buffer, Count);
  FModified = true;
  return written;
}

void TWexBlobStream::SetSize(Int64 NewSize) {
  Inherited::SetSize(NewSize);
  FModified = true;
}

void TWexBlobStream::Truncate() {
  Clear();
  FModified = true;
}

void TWexBlobStream::ReadBlobData() {
  FDataSet->GetFieldData(FField, &FFieldData, true);
  if (VarIsNull(FFieldData)) return;
  // Texts are taken as a text of their own (the only way to learn their length); that copy
  // becomes the storage, so the bytes are copied once.
  Int64 size = 0;
  switch (StorageKindOf(*FField)) {
    case skText: {
      String text = FFieldData.AsString();
      size = static_cast<Int64>(text.size());
      FFieldData = std::move(text);
      break;
    }
    case skWideText: {
      WideString text = FFieldData.AsWideString();
      size = 2 * static_cast<Int64>(text.size());
      FFieldData = std::move(text);
      break;
    }
    case skBytes:
      // A value that is no array (a text, a number) gives an empty stream.
      if (!VarIsArray(FFieldData)) return;
      FFieldData = ZeroBasedBytes(FFieldData);
      size = Int64{VarArrayHighBound(FFieldData, 1)} + 1;
      break;
  }
  if (size > MaxMemoryStreamSize)
    throw EStreamError(SMemoryStreamTooLarge, {size, MaxMemoryStreamSize});
  if (size == 0) return;
  // The capacity makes Realloc turn the value into the storage; SetSize would then zero the
  // bytes it adds, so the size is set over them as they are.
  SetCapacity(static_cast<Integer>(size));
  SetPointer(GetMemory(), static_cast<Integer>(size));
}

void* TWexBlobStream::Realloc(Integer& NewCapacity) {
  Variant storage = ReleaseStorage();
  if (NewCapacity == 0) return nullptr;
  // A stream without memory starts from the value read; moved, not shared, so that resizing
  // does not copy it once more.
  const bool fromFieldData = VarIsNull(storage);
  if (fromFieldData) storage = std::exchange(FFieldData, Null());
  const TStorageKind kind = StorageKindOf(*FField);
  try {
    // A wide text of an odd byte count has room for its last byte in one more unit.
    SetStorageLength(storage, kind,
                     kind == skWideText ? NewCapacity / 2 + NewCapacity % 2 : NewCapacity);
  } catch (...) {
    // Resizing leaves the storage as it was: it goes back where it came from.
    if (fromFieldData) {
      FFieldData = std::move(storage);
    } else {
      AdoptStorage(std::move(storage));
    }
    throw;
  }
  return AdoptStorage(std::move(storage));
}

Variant TWexBlobStream::ReleaseStorage() {
  if (VarIsArray(FStreamData)) {
    VarArrayUnlock(FStreamData);
  } else if (VarIsStr(FStreamData)) {
    VarStrUnlock(FStreamData);
  }
  return std::exchange(FStreamData, Null());
}

void* TWexBlobStream::AdoptStorage(Variant&& Storage) {
  FStreamData = std::move(Storage);
  return VarIsArray(FStreamData) ? VarArrayLock(FStreamData) : VarStrLock(FStreamData);
}

// --- The dataset's factory of blob streams

std::unique_ptr<TStream> TWexCustomData::CreateBlobStream(TField* Field, TBlobStreamMode Mode) {
  auto* blobField = dynamic_cast<TBlobField*>(Field);
  if (Field != nullptr && blobField == nullptr) {
    throw EInvalidCast(SNotBlobField, {Field->GetDisplayName()});
  }
  return std::make_unique<TWexBlobStream>(blobField, Mode);
}

}  // namespace wex
