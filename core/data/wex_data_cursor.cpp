// The cursor of TWexCustomData: opening and closing, the row count, fetching rows into record
// buffers through the record filter, record numbers, bookmarks, the buffers themselves and the
// data events that keep an open dataset in step with its fields.
#include <algorithm>
#include <memory>

#include "core/data/messages.h"
#include "core/data/wex_custom_data.h"
#include "core/data/wex_index_list.h"
#include "core/data/wex_record_buffer_internal.h"
#include "rtl/classes/exception_handler.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/db/object_fields.h"

namespace wex {

using namespace rtl;

namespace rb = record_buffer;

namespace {

// True when Owner cannot have rows of its own to show because the row they would belong to does
// not exist: the dataset is empty or is inserting that row.
bool HasNoCurrentRow(const TDataSet& Owner) {
  return Owner.IsEmpty() || Owner.GetState() == dsInsert;
}

// The nested dataset's parent, or the master of an active master link, has no current row: the
// dataset then shows no rows, without asking anybody.
bool OwnerRowMissing(const TDataSet* Parent, const TMasterDataLink& MasterLink) {
  if (Parent != nullptr && HasNoCurrentRow(*Parent)) return true;
  const TDataSet* master = MasterLink.GetActive() ? MasterLink.GetDataSet() : nullptr;
  return master != nullptr && HasNoCurrentRow(*master);
}

// The field fingerprint of one list: each field's identity shifted right by its position
// (mod 16), object fields' children summed the same way; additions wrap.
std::uintptr_t FingerprintOf(const TFields& Fields) {
  std::uintptr_t sum = 0;
  for (Integer i = 0; i < Fields.GetCount(); ++i) {
    const TField* field = Fields.GetField(i);
    sum += reinterpret_cast<std::uintptr_t>(field) >> (i % 16);
    if (field->GetDataType() == ftADT || field->GetDataType() == ftArray) {
      sum += FingerprintOf(*static_cast<const TObjectField*>(field)->GetFields());
    }
  }
  return sum;
}

Integer BookmarkValue(const TBookmark& Bookmark) { return rb::RowNumberOf(Bookmark.data()); }

bool HoldsBookmark(const TBookmark& Bookmark) { return Bookmark.size() == rb::BookmarkSize; }

}  // namespace

// --- Opening and closing

void TWexCustomData::OpenCursor(bool InfoQuery) {
  if (TDataSetField* dataSetField = GetDataSetField()) {
    TDataSet* parent = dataSetField->GetDataSet();
    auto* wexParent = dynamic_cast<TWexCustomData*>(parent);
    if (parent != nullptr && wexParent == nullptr) {
      throw EInvalidCast(SParentNotWexData, {dataSetField->GetDisplayName(), parent->ClassName()});
    }
    FParentDataSet = wexParent;
    if (wexParent != nullptr) OpenParentDataSet(wexParent);
  }
  Inherited::OpenCursor(InfoQuery);
  if (GetDataSetField() == nullptr && GetFieldDefs()->GetCount() == 0) {
    CloseCursor();
    DatabaseError(SNoFieldsDefined, this);
  }
  if (!GetNestedDataSets().empty()) DataEvent(deDataSetChange, 0);
}

void TWexCustomData::InternalOpen() {
  FCursorOpen = true;
  SetRecordNumber(-1);
  SetBookmarkSize(rb::BookmarkSize);
  GetFieldDefs()->SetUpdated(false);
  GetFieldDefs()->Update();
  GetFieldDefList()->SetUpdated(false);
  GetFieldDefList()->Update();
  // The framework's record size is a 16-bit number: a longer field list cannot be laid out. The
  // definitions are counted before their fields are made, so that a table far too wide is
  // refused at once.
  const auto checkFieldCount = [this](Integer Count) {
    if (Count > rb::MaxFieldCount) DatabaseErrorFmt(STooManyFields, {Count}, this);
  };
  if (GetDefaultFields()) {
    checkFieldCount(GetFieldDefList()->GetCount());
    CreateFields();
  }
  FieldListChanged();
  BindFields(true);
  SetupIndexFields();
  TFieldList* fields = GetFieldList();
  const Integer fieldCount = fields->GetCount();
  checkFieldCount(fieldCount);
  FRecordSize = rb::RecordSizeOf(fieldCount);
  FSlotFields.resize(static_cast<std::size_t>(fieldCount));
  for (Integer i = 0; i < fieldCount; ++i)
    FSlotFields[static_cast<std::size_t>(i)] = fields->GetField(i);
  FListSlots.clear();
  if (GetMasterDataLink()->GetActive()) MasterDetail(true);
  SetRecordCount(CountRecords());
}

void TWexCustomData::InternalClose() {
  // First: the fields destroyed below leave the dataset's lists as they are.
  FSlotFields.clear();
  FListSlots.clear();
  SetRecordCount(0);
  BindFields(false);
  if (GetDefaultFields()) DestroyFields();
  ClearIndexFields();
  EndDetailFilter();
  FCursorOpen = false;
}

void TWexCustomData::CloseCursor() {
  Inherited::CloseCursor();
  FParentDataSet = nullptr;
}

bool TWexCustomData::IsCursorOpen() const { return FCursorOpen; }

// --- The row count

Integer TWexCustomData::CountRecords() {
  if (OwnerRowMissing(FParentDataSet, *GetMasterDataLink())) return 0;
  Integer count = 0;
  DoOnCountRecords(count);
  return count;
}

void TWexCustomData::DoOnCountRecords(Integer& Count) {
  if (FOnCountRecords) FOnCountRecords(this, Count);
}

Integer TWexCustomData::GetRecordCount() const { return FRecordCount; }

void TWexCustomData::SetRecordCount(Integer Value) {
  CheckInactive();
  FRecordCount = std::max(Value, 0);
  SortAllRows();
}

void TWexCustomData::RefreshDataSet() {
  if (!GetActive()) return;
  CheckBrowseMode();
  // A negative answer means no rows, as it does on open.
  FRecordCount = std::max(CountRecords(), 0);
  SortAllRows();
  First();
}

void TWexCustomData::RefreshDataSetField() {
  if (!GetActive() || GetDataSetField() == nullptr) return;
  SetActive(false);
  SetActive(true);
}

// --- Fetching

TGetResult TWexCustomData::InternalGetRecord(TRecordBuffer Buffer, TGetMode GetMode, bool DoCheck) {
  if (OwnerRowMissing(FParentDataSet, *GetMasterDataLink())) return grEOF;
  try {
    Integer row = GetRecordNumber();
    if (GetMode == gmNext) ++row;
    if (GetMode == gmPrior) --row;
    if (row < 0) return grBOF;
    if (row >= GetRecordCount()) return grEOF;
    PlaceRow(Buffer, row);
    GetCalcFields(Buffer);
    return grOK;
  } catch (...) {
    if (DoCheck) throw;
    return grError;
  }
}

void TWexCustomData::PlaceRow(TRecordBuffer Buffer, Integer Row) {
  SetRecordNumber(Row);
  rb::SetRowNumber(Buffer, Row);
  rb::SetFlag(Buffer, bfCurrent);
  // The values of the buffer's previous row go; each is fetched again when it is read.
  Variant* const slots = rb::SlotsOf(Buffer);
  const Integer count = rb::SlotCountOf(FRecordSize);
  for (Integer i = 0; i < count; ++i) {
    if (!VarIsEmpty(slots[i])) slots[i] = Unassigned();
  }
}

TGetResult TWexCustomData::GetRecord(TRecordBuffer Buffer, TGetMode GetMode, bool DoCheck) {
  const bool recordFilter = GetFiltered() && GetOnFilterRecord();
  if (!recordFilter && !IsLocating() && !IsDetailFiltering()) {
    return InternalGetRecord(Buffer, GetMode, DoCheck);
  }
  // The filters read the row under test through the fields, in state dsFilter. A filter may
  // fetch rows of this dataset itself (a lookup), so the buffer under test is put back after.
  const TRecordBuffer outerFilterBuffer = FFilterBuffer;
  FFilterBuffer = Buffer;
  const TDataSetState saved = SetTempState(dsFilter);
  TGetResult result = grError;
  try {
    if (IsLocatingByKeyValues() && GetMode == gmNext && !recordFilter && !IsDetailFiltering()) {
      // The locate test is the only one: the scan compares the key values itself.
      result = ScanKeyValues(Buffer, DoCheck);
    } else {
      bool accept = false;
      do {
        result = InternalGetRecord(Buffer, GetMode, DoCheck);
        if (result != grOK) break;
        accept = true;
        if (IsDetailFiltering()) DetailFilter(accept);
        if (accept && IsLocating()) LocateFilter(accept);
        if (accept && GetFiltered() && GetOnFilterRecord()) GetOnFilterRecord()(this, accept);
        if (!accept && GetMode == gmCurrent) result = grError;
      } while (!accept && result == grOK);
    }
  } catch (...) {
    // No caller can take an error raised while rows are filtered: the application's handler
    // reports it and the row counts as not found.
    InternalHandleException();
    result = grError;
  }
  RestoreState(saved);
  FFilterBuffer = outerFilterBuffer;
  return result;
}

void TWexCustomData::InternalHandleException() { ApplicationHandleException(this); }

// --- Record numbers and record indexes

Integer TWexCustomData::GetRecordNumber() const { return FRecordNumber; }

void TWexCustomData::SetRecordNumber(Integer Value) { FRecordNumber = Value; }

Integer TWexCustomData::GetIndex(TRecordBuffer Buffer) {
  const TBookmarkFlag flag = rb::FlagOf(Buffer);
  const TWexIndexList* indexList = GetIndexList();
  // An order that a failed comparison left unsorted is sorted in full before it is used again.
  if (indexList != nullptr && !indexList->IsSorted()) SortAllRows();
  // A new row of a sorted dataset takes the end of the storage, also when the view it is inserted
  // into is empty (a filter that passes no row marks its buffer as the beginning of the data).
  if (indexList != nullptr && flag != bfCurrent) return GetRecordCount();
  Integer index = flag == bfBOF ? 0 : flag == bfEOF ? GetRecordCount() : rb::RowNumberOf(Buffer);
  if (indexList != nullptr && index >= 0 && index < indexList->GetCount()) {
    index = indexList->GetItem(index);
  }
  return index;
}

Integer TWexCustomData::GetRecordIndex() {
  if (GetState() == dsCalcFields) return GetIndex(CalcBuffer());
  return IsEmpty() ? -1 : GetIndex(ActiveBuffer());
}

Integer TWexCustomData::GetRecNo() {
  CheckActive();
  if (GetRecordCount() == 0) return -1;
  TRecordBuffer buffer = nullptr;
  if (GetState() == dsCalcFields) {
    buffer = CalcBuffer();
  } else if (!IsEmpty()) {
    buffer = ActiveBuffer();
  }
  if (buffer == nullptr || rb::FlagOf(buffer) != bfCurrent) return -1;
  return rb::RowNumberOf(buffer) + 1;
}

void TWexCustomData::SetRecNo(Integer Value) {
  // A pending edit is posted or cancelled first, as every move does, so that it is not lost
  // with the buffers Resync refills.
  CheckBrowseMode();
  if (Value == GetRecNo()) return;
  if (Value < 1 || Value > GetRecordCount()) {
    DatabaseErrorFmt(SRecNoOutOfRange, {Value, GetRecordCount()}, this);
  }
  DoBeforeScroll();
  SetRecordNumber(Value - 1);
  Resync({rmCenter});
  DoAfterScroll();
}

// --- Moving the cursor

void TWexCustomData::InternalFirst() { SetRecordNumber(-1); }

void TWexCustomData::InternalLast() { SetRecordNumber(GetRecordCount()); }

void TWexCustomData::InternalSetToRecord(TRecordBuffer Buffer) {
  SetRecordNumber(rb::RowNumberOf(Buffer));
}

void TWexCustomData::InternalGotoBookmark(const void* Bookmark) {
  SetRecordNumber(rb::RowNumberOf(static_cast<const Byte*>(Bookmark)));
}

// --- Bookmarks

void TWexCustomData::GetBookmarkData(TRecordBuffer Buffer, void* Data) {
  std::memcpy(Data, Buffer, rb::BookmarkSize);
}

void TWexCustomData::SetBookmarkData(TRecordBuffer Buffer, const void* Data) {
  std::memcpy(Buffer, Data, rb::BookmarkSize);
}

TBookmarkFlag TWexCustomData::GetBookmarkFlag(TRecordBuffer Buffer) { return rb::FlagOf(Buffer); }

void TWexCustomData::SetBookmarkFlag(TRecordBuffer Buffer, TBookmarkFlag Value) {
  rb::SetFlag(Buffer, Value);
}

bool TWexCustomData::BookmarkValid(const TBookmark& Bookmark) {
  if (!HoldsBookmark(Bookmark)) return false;
  const Integer row = BookmarkValue(Bookmark);
  return row >= 0 && row < GetRecordCount();
}

Integer TWexCustomData::CompareBookmarks(const TBookmark& Bookmark1, const TBookmark& Bookmark2) {
  const bool has1 = HoldsBookmark(Bookmark1), has2 = HoldsBookmark(Bookmark2);
  if (!has1 || !has2) return static_cast<Integer>(has1) - static_cast<Integer>(has2);
  const Integer row1 = BookmarkValue(Bookmark1), row2 = BookmarkValue(Bookmark2);
  return row1 < row2 ? -1 : row1 > row2 ? 1 : 0;
}

// --- Record buffers

Word TWexCustomData::GetRecordSize() { return static_cast<Word>(FRecordSize & 0xFFFF); }

TRecordBuffer TWexCustomData::AllocRecordBuffer() {
  TRecordBuffer buffer = Inherited::AllocRecordBuffer();
  std::uninitialized_default_construct_n(rb::SlotsOf(buffer), rb::SlotCountOf(FRecordSize));
  return buffer;
}

void TWexCustomData::FreeRecordBuffer(TRecordBuffer& Buffer) {
  if (Buffer == nullptr) return;
  // Every slot the buffer was made with: the field list may have changed since.
  std::destroy_n(rb::SlotsOf(Buffer), rb::SlotCountOf(FRecordSize));
  Inherited::FreeRecordBuffer(Buffer);
}

void TWexCustomData::InternalInitRecord(TRecordBuffer Buffer) {
  Variant* slots = rb::SlotsOf(Buffer);
  for (Integer i = 0; i < rb::SlotCountOf(FRecordSize); ++i) slots[i] = Null();
}

void TWexCustomData::ClearCalcFields(TRecordBuffer Buffer) {
  if (GetCalcFieldsSize() <= 0) return;
  TFieldList* fields = GetFieldList();
  for (Integer i = 0; i < fields->GetCount(); ++i) {
    TField* field = fields->GetField(i);
    if (field->GetFieldKind() == fkCalculated || field->GetFieldKind() == fkLookup) {
      FieldSlot(Buffer, field) = Null();
    }
  }
}

// --- Data events

void TWexCustomData::DataEvent(TDataEvent Event, TDataEventInfo Info) {
  switch (Event) {
    case deParentScroll:
      if (GetActive()) RefreshDataSetField();
      break;
    // Each marks the field list out of date (the framework does), and the list's slot table
    // goes with it: the next read lays it again from the list. The slots stay where the
    // buffers have them; a field that left the list leaves its slot unused.
    case deFieldListChange:
      ForgetRemovedFields();
      break;
    // Changed fields: the buffered rows are read again, unless the fingerprint shows the same
    // fields in the same places.
    case deLayoutChange:
      FListSlots.clear();
      if (GetActive() && FieldListChanged()) {
        CheckBrowseMode();
        UpdateCursorPos();
        GetFieldList()->SetUpdated(false);
        FListSlots.clear();
        Resync({});
      }
      break;
    default:
      break;
  }
  Inherited::DataEvent(Event, Info);
}

bool TWexCustomData::FieldListChanged() {
  const std::uintptr_t sum = FingerprintOf(*GetFields());
  const bool changed = sum != FFieldListSum;
  FFieldListSum = sum;
  return changed;
}

}  // namespace wex
