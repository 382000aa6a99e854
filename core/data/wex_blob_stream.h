// TWexBlobStream: a stream over a blob field's value in the current record of a TWexCustomData.
// Its memory is a storage variant that holds the value, not a block of the stream's own: reading
// reads the variant's bytes in place, writing changes them, and when the stream is destroyed after
// a write the variant becomes the field's new value. (The storage takes the value's bytes with
// the variant type's copy-on-write: while the record still shares them, locking them for the
// stream makes them the storage's own once.)
//
//   std::unique_ptr<TStream> s = Data->CreateBlobStream(Data->FieldByName("Notes"), bmRead);
//   std::string text(s->GetSize(), '\0');
//   s->ReadBuffer(text.data(), static_cast<Integer>(text.size()));
//
//   Data->Edit();
//   s = Data->CreateBlobStream(Data->FieldByName("Picture"), bmWrite);   // starts empty
//   s->WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
//   s.reset();                       // the bytes become the field's value in the edited record
//   Data->Post();                    // ... and reach the application (OnSetFieldData)
//
// The storage, by the field's type: 8-bit text for the memo types (ftMemo, ftFmtMemo, ftOraClob),
// UTF-16 text for ftWideMemo (two bytes per unit, in the machine's order), and a byte array with
// bounds 0 .. size - 1 for every other blob type. The capacity is the size, without rounding to
// blocks (SetCapacity may reserve more; that room is not stored): each change of it resizes the
// storage, so a writer that knows the final size sets it first.
//
// Lifetime: the stream refers to its field and dataset without owning them; destroy it before
// either goes away. Everything runs on the thread that uses the components.
#pragma once

#include "core/export.h"
#include "rtl/classes/memory_stream.h"
#include "rtl/db/binary_fields.h"
#include "rtl/db/db_types.h"
#include "rtl/system/variant.h"

namespace wex {

class TWexCustomData;

class WEXCORE_API TWexBlobStream : public rtl::TMemoryStream {
  RTL_DECLARE_CLASS(TWexBlobStream, rtl::TMemoryStream)

 public:
  // Opens a stream over Field's value in the record its dataset's state selects. Field must not
  // be nil (EInvalidArgument) and its dataset must be a TWexCustomData (EInvalidCast). When the
  // dataset has no such record (it is closed, or empty while browsing), the stream is empty and
  // nothing is checked. Otherwise a writing Mode (bmWrite, bmReadWrite) needs a field that is not
  // ReadOnly (SFieldReadOnly) and a dataset in dsEdit or dsInsert (SNotEditing), both raised as
  // EDatabaseError naming the dataset. bmWrite starts empty (as Truncate); the other modes start
  // with the field's value.
  TWexBlobStream(rtl::TBlobField* Field, rtl::TBlobStreamMode Mode);
  // When the stream was written, truncated or resized, its content becomes the field's value
  // (Null when empty) through the dataset's SetFieldData, and the field is marked Modified; the
  // row reaches the application when it is posted. SetFieldData's errors (state, read-only,
  // validation) go to the application's exception handler with this stream as sender, and the
  // field keeps its old value: the destructor never raises.
  ~TWexBlobStream() override;

  // The memory stream's write (growing the stream past its end), and the stream is modified.
  // Writing to a stream over a blob value that is no byte array (a text in an ftBlob field)
  // raises the variant type's error for re-dimensioning something that is not an array.
  rtl::Integer Write(const void* Buffer, rtl::Integer Count) override;
  // The memory stream's sizing, and the stream is modified (so that LoadFromStream and
  // LoadFromFile, which size the stream and fill it, store their content too).
  void SetSize(rtl::Int64 NewSize) override;
  // Empties the stream (size, position and capacity 0) and marks it modified: destroyed, it
  // makes the field Null.
  void Truncate();

 protected:
  // Resizes the storage to exactly NewCapacity bytes, keeping the bytes up to the smaller size,
  // and answers the address of its bytes (nil for 0). The storage stays locked while it is the
  // stream's memory.
  void* Realloc(rtl::Integer& NewCapacity) override;

 private:
  // Reads the field's value into FFieldData and makes it the stream's memory (its storage).
  void ReadBlobData();
  // Takes the storage out of the stream, unlocked; FStreamData is left Null.
  rtl::Variant ReleaseStorage();
  // Makes Storage the stream's memory: locks it and answers the address of its bytes.
  void* AdoptStorage(rtl::Variant&& Storage);

  rtl::TBlobField* FField;
  TWexCustomData* FDataSet;
  bool FModified = false;
  // The field's value as read when the stream was made, in the storage's kind (Null when nothing
  // was read); it becomes the storage the first time the stream gets memory.
  rtl::Variant FFieldData;
  // The storage: the variant whose bytes are the stream's memory, locked; Null while the stream
  // has no memory.
  rtl::Variant FStreamData;
};

}  // namespace wex
