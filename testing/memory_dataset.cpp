/*
 * Keeps rows as vectors of Variants and serves them to the dataset framework through record
 * buffers and an integer cursor. Opening settles the columns, gives each field a slot and
 * allocates a scratch buffer; after that, fetching copies a row into a buffer, fields read and
 * write the buffer's slots, and posting copies the slots back into the row. Buffers and bookmarks
 * name a row by its identity and not by its position, so they survive inserts and deletes before
 * it. Filtering, counting and searching load rows into the scratch buffer and redirect field
 * access to it for a moment, leaving the cursor where it was.
 */
#include "testing/memory_dataset.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include "rtl/db/field.h"
#include "rtl/db/field_buffers.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/db/messages.h"
#include "rtl/system/text.h"
#include "rtl/typinfo/register.h"

namespace wextest {

using namespace rtl;

namespace {

// The header of a record buffer; the buffer's Variants follow it.
struct alignas(Variant) TRecordHeader {
  Integer Id;     // the row's identity, which is also its bookmark
  Integer Hint;   // the row's position when the buffer was filled, or -1: finds it fast
  // FreeRecordBuffer destroys this many Variants, so a buffer is released correctly whatever
  // FSlotCount is by then.
  Integer Slots;  // how many Variants follow
  TBookmarkFlag Flag;
};
// The Variants start directly after the header, so a header size that is no multiple of their
// alignment would misalign every slot.
static_assert(sizeof(TRecordHeader) % alignof(Variant) == 0);

// Valid only for a buffer from AllocRecordBuffer, which constructs the header and the Variants in
// raw bytes.
TRecordHeader& Header(TRecordBuffer Buffer) {
  return *std::launder(reinterpret_cast<TRecordHeader*>(Buffer));
}
Variant* Slots(TRecordBuffer Buffer) {
  return std::launder(reinterpret_cast<Variant*>(Buffer + sizeof(TRecordHeader)));
}

// Put and Take copy bytes instead of casting the pointer, because bookmark storage need not be
// aligned for T.
template <class T>
void Put(void* Buffer, T Value) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(Buffer, &Value, sizeof(T));
}
template <class T>
T Take(const void* Buffer) {
  static_assert(std::is_trivially_copyable_v<T>);
  T value;
  std::memcpy(&value, Buffer, sizeof(T));
  return value;
}

// One key value against one field value. Texts may be compared ignoring case, and the last key
// value may be a prefix; everything else compares exactly.
bool KeyMatches(const Variant& Value, const Variant& Key, bool Last, TLocateOptions Options) {
  const bool ignoreCase = Options.Contains(loCaseInsensitive);
  const bool partial = Last && Options.Contains(loPartialKey);
  // Both sides must be texts for the options to count. Against "Apple", the key "app" matches with
  // both options, but not with loPartialKey alone (the case differs) nor with loCaseInsensitive
  // alone (the length differs).
  if ((ignoreCase || partial) && VarIsStr(Value) && VarIsStr(Key)) {
    const String text = VarToStr(Value), key = VarToStr(Key);
    if (partial) return ignoreCase ? AnsiStartsText(key, text) : text.starts_with(key);
    return AnsiSameText(text, key);
  }
  return VarSameValue(Value, Key);
}

// The key values of a Locate or Lookup, one per key field: a single value for one field, else
// a variant array with one element per field.
std::vector<Variant> KeyValueList(const Variant& KeyValues) {
  if (!VarIsArray(KeyValues)) return {KeyValues};
  std::vector<Variant> keys;
  // The loop follows the array's own bounds, so arrays based at 0 or at 1 both work; an empty
  // array yields no keys, which FindRow then compares with the number of fields.
  for (Integer i = VarArrayLowBound(KeyValues, 1); i <= VarArrayHighBound(KeyValues, 1); ++i) {
    keys.push_back(VarArrayGet(KeyValues, i));
  }
  return keys;
}

}  // namespace

RTL_IMPLEMENT_CLASS(TMemoryDataSet)
RTL_REGISTER_CLASS(TMemoryDataSet);

RTL_PUBLISHED(TMemoryDataSet) {
  P.Property("ReadOnly", &TMemoryDataSet::GetReadOnly, &TMemoryDataSet::SetReadOnly).Default(false);
}

TMemoryDataSet::TMemoryDataSet(TComponent* AOwner) : TDataSet(AOwner) {}

// Closing has to happen here: once this body ends, virtual calls no longer reach this class's
// InternalClose and FreeRecordBuffer, and the members they use are gone.
TMemoryDataSet::~TMemoryDataSet() {
  Destroying();
  Close();
}

std::vector<TMemoryRow> TMemoryDataSet::GetRows() const {
  std::vector<TMemoryRow> rows;
  rows.reserve(FRows.size());
  for (const TStoredRow& row : FRows) rows.push_back(row.Values);
  return rows;
}

void TMemoryDataSet::SetRows(std::vector<TMemoryRow> Rows) {
  CheckInactive();
  FRows.clear();
  FRows.reserve(Rows.size());
  // Identities go on from FNextId and do not restart, so a bookmark taken before the rows were
  // replaced cannot name one of the new rows by accident.
  for (TMemoryRow& values : Rows) FRows.push_back({FNextId++, std::move(values)});
}

// --- Opening and closing

void TMemoryDataSet::InternalInitFieldDefs() {
  TFieldDefs* defs = GetFieldDefs();
  // Definitions that already exist win, which also keeps a second open from adding the same
  // columns again.
  if (defs->GetCount() > 0) return;
  TFields* fields = GetFields();
  for (Integer i = 0; i < fields->GetCount(); ++i) {
    const TField* field = fields->GetField(i);
    if (field->GetFieldKind() == fkData) {
      defs->Add(field->GetFieldName(), field->GetDataType(), field->GetSize(),
                field->GetRequired());
    }
  }
}

void TMemoryDataSet::InternalOpen() {
  InternalInitFieldDefs();
  const TFieldDefs* defs = GetFieldDefs();
  for (Integer i = 0; i < defs->GetCount(); ++i) {
    const TFieldDef* def = defs->GetFieldDef(i);
    // This covers the columns; PrepareColumns repeats the test on the fields, since a calculated
    // field has no definition and would otherwise go unchecked.
    if (!HasVariantConversion(def->GetDataType())) {
      DatabaseErrorFmt(SColumnTypeNotSupported,
                       {def->GetName(), FieldTypeNames[def->GetDataType()]}, this);
    }
  }
  for (std::size_t i = 0; i < FRows.size(); ++i) {
    // Checked before any buffer is filled, because LoadRow indexes a row's values by column
    // without a range check. The message counts rows from 1, so the first row is reported as row
    // 1.
    if (FRows[i].Values.size() != static_cast<std::size_t>(defs->GetCount())) {
      DatabaseErrorFmt(SRowWidthMismatch, {i + 1, FRows[i].Values.size(), defs->GetCount()}, this);
    }
  }
  // The order matters from here on: the fields must exist before PrepareColumns walks them, and
  // the slot layout must be known before AllocRecordBuffer sizes the scratch buffer. FCursorOpen
  // is set last, so Filtering stays false until the scratch buffer exists.
  if (GetDefaultFields()) CreateFields();
  BindFields(true);
  PrepareColumns();
  // Must agree with what GetBookmarkData writes and with the size BookmarkValid expects.
  SetBookmarkSize(sizeof(Integer));
  FScratch = AllocRecordBuffer();
  FCursor = -1;
  FCursorOpen = true;
}

// Slots follow the flattened field list while columns follow the definitions, and FSlotColumns
// maps one to the other. With the fields Name, Total (calculated) and Stock over the definitions
// Name and Stock, it becomes 0, -1, 1.
void TMemoryDataSet::PrepareColumns() {
  TFieldList* list = GetFieldList();
  const TFieldDefs* defs = GetFieldDefs();
  FSlotCount = list->GetCount();
  FSlotColumns.assign(static_cast<std::size_t>(FSlotCount), -1);
  for (Integer slot = 0; slot < FSlotCount; ++slot) {
    TField* field = list->GetField(slot);
    if (!HasVariantConversion(field->GetDataType())) {
      DatabaseErrorFmt(SColumnTypeNotSupported,
                       {field->GetFieldName(), FieldTypeNames[field->GetDataType()]}, this);
    }
    field->SetOffset(slot);
    const TFieldKind kind = field->GetFieldKind();
    if (kind == fkData || kind == fkInternalCalc) {
      FSlotColumns[static_cast<std::size_t>(slot)] = defs->IndexOf(field->GetFieldName());
    }
  }
  const std::size_t size = sizeof(TRecordHeader) + sizeof(Variant) * FSlotColumns.size();
  // Compared at full width, before GetRecordSize narrows the same sum to a Word.
  if (size > static_cast<std::size_t>(MaxRecordSize)) {
    DatabaseErrorFmt(SRecordSizeTooLarge, {size}, this);
  }
}

void TMemoryDataSet::InternalClose() {
  // FRows is not touched by closing, so the dataset can be opened again on the same rows.
  if (FScratch) FreeRecordBuffer(FScratch);
  BindFields(false);
  if (GetDefaultFields()) DestroyFields();
  FSlotCount = 0;
  FSlotColumns.clear();
  FCursor = -1;
  FCursorOpen = false;
}

// --- Record buffers

Word TMemoryDataSet::GetRecordSize() {
  return static_cast<Word>(sizeof(TRecordHeader) + sizeof(Variant) * FSlotColumns.size());
}

TRecordBuffer TMemoryDataSet::AllocRecordBuffer() {
  auto* buffer = new Byte[GetRecordSize()];
  // Identity 0 belongs to no stored row, as FNextId starts at 1; a buffer not yet filled therefore
  // finds no row.
  new (buffer) TRecordHeader{0, -1, FSlotCount, bfCurrent};
  std::uninitialized_default_construct_n(Slots(buffer), FSlotCount);
  return buffer;
}

void TMemoryDataSet::FreeRecordBuffer(TRecordBuffer& Buffer) {
  if (!Buffer) return;
  // The buffer was allocated as plain bytes, so delete[] runs no destructors and the Variants must
  // be destroyed by hand first.
  std::destroy_n(Slots(Buffer), Header(Buffer).Slots);
  delete[] Buffer;
  Buffer = nullptr;
}

Variant& TMemoryDataSet::SlotOf(TRecordBuffer Buffer, Integer Slot) const {
  return Slots(Buffer)[Slot];
}

void TMemoryDataSet::InternalInitRecord(TRecordBuffer Buffer) {
  // Id and Flag are left alone, since InternalPost reads them to decide where an inserted row
  // goes.
  Header(Buffer).Hint = -1;
  std::fill_n(Slots(Buffer), FSlotCount, Null());
}

void TMemoryDataSet::ClearCalcFields(TRecordBuffer Buffer) {
  for (Integer slot = 0; slot < FSlotCount; ++slot) {
    if (FSlotColumns[static_cast<std::size_t>(slot)] < 0) SlotOf(Buffer, slot) = Null();
  }
}

void TMemoryDataSet::LoadRow(TRecordBuffer Buffer, Integer Row) {
  const TStoredRow& row = FRows[static_cast<std::size_t>(Row)];
  TRecordHeader& header = Header(Buffer);
  header.Id = row.Id;
  header.Hint = Row;
  header.Flag = bfCurrent;
  for (Integer slot = 0; slot < FSlotCount; ++slot) {
    const Integer column = FSlotColumns[static_cast<std::size_t>(slot)];
    SlotOf(Buffer, slot) = column >= 0 ? row.Values[static_cast<std::size_t>(column)] : Null();
  }
  // Comes last so that the calculations find the data slots already filled with this row's values.
  GetCalcFields(Buffer);
}

// Starts from the values passed in, so a column that has no field keeps what it had: the stored
// value when an edit is posted, Null when a row is inserted.
TMemoryRow TMemoryDataSet::RowOfValues(TRecordBuffer Buffer, TMemoryRow Values) const {
  for (Integer slot = 0; slot < FSlotCount; ++slot) {
    const Integer column = FSlotColumns[static_cast<std::size_t>(slot)];
    if (column >= 0) Values[static_cast<std::size_t>(column)] = SlotOf(Buffer, slot);
  }
  return Values;
}

// --- Bookmarks

void TMemoryDataSet::GetBookmarkData(TRecordBuffer Buffer, void* Data) {
  Put(Data, Header(Buffer).Id);
}

void TMemoryDataSet::SetBookmarkData(TRecordBuffer Buffer, const void* Data) {
  Header(Buffer).Id = Take<Integer>(Data);
  // The old hint belonged to the previous identity. Dropping it costs only a scan, since
  // IndexOfRow finds the row without it.
  Header(Buffer).Hint = -1;
}

TBookmarkFlag TMemoryDataSet::GetBookmarkFlag(TRecordBuffer Buffer) { return Header(Buffer).Flag; }

void TMemoryDataSet::SetBookmarkFlag(TRecordBuffer Buffer, TBookmarkFlag Value) {
  Header(Buffer).Flag = Value;
}

Integer TMemoryDataSet::IndexOfRow(Integer Id, Integer Hint) const {
  // A hint counts only if the row there still has the identity. If a row filled at position 4 has
  // moved to 2 after two deletions before it, the test fails and the scan below returns 2.
  if (Hint >= 0 && Hint < RowCount() && FRows[static_cast<std::size_t>(Hint)].Id == Id) {
    return Hint;
  }
  const auto found = std::find_if(FRows.begin(), FRows.end(),
                                  [Id](const TStoredRow& Row) { return Row.Id == Id; });
  return found == FRows.end() ? -1 : static_cast<Integer>(found - FRows.begin());
}

Integer TMemoryDataSet::RowOfBuffer(TRecordBuffer Buffer) const {
  const TRecordHeader& header = Header(Buffer);
  // Any flag other than bfCurrent marks a buffer without a stored row of its own; an inserted one
  // may carry the identity of its neighbour, which must not be taken for its own.
  return header.Flag == bfCurrent ? IndexOfRow(header.Id, header.Hint) : -1;
}

bool TMemoryDataSet::BookmarkValid(const TBookmark& Bookmark) {
  // The size is tested first because Take reads a whole Integer from the data.
  return Bookmark.size() == sizeof(Integer) && IndexOfRow(Take<Integer>(Bookmark.data())) >= 0;
}

Integer TMemoryDataSet::CompareBookmarks(const TBookmark& Bookmark1, const TBookmark& Bookmark2) {
  if (Bookmark1.empty() || Bookmark2.empty()) {
    // An empty bookmark sorts before any other: empty against filled gives 0 - 1 = -1, and two
    // empty ones give 0.
    return static_cast<Integer>(!Bookmark1.empty()) - static_cast<Integer>(!Bookmark2.empty());
  }
  // By the rows' positions; a bookmark whose row is gone ranks first, by its identity.
  const auto rank = [this](const TBookmark& Bookmark) {
    const Integer id = Take<Integer>(Bookmark.data());
    return std::pair(IndexOfRow(id), id);
  };
  const auto rank1 = rank(Bookmark1), rank2 = rank(Bookmark2);
  return rank1 < rank2 ? -1 : rank1 == rank2 ? 0 : 1;
}

void TMemoryDataSet::InternalGotoBookmark(const void* Bookmark) {
  const Integer row = IndexOfRow(Take<Integer>(Bookmark));
  if (row < 0) DatabaseError(SRecordNotFound, this);
  FCursor = row;
}

void TMemoryDataSet::InternalSetToRecord(TRecordBuffer Buffer) {
  // The buffer of a row deleted since it was filled puts the cursor after the last row.
  const Integer row = IndexOfRow(Header(Buffer).Id, Header(Buffer).Hint);
  FCursor = row >= 0 ? row : RowCount();
}

// --- Fetching and filtering

TGetResult TMemoryDataSet::FetchRecord(TRecordBuffer Buffer, TGetMode GetMode, bool DoCheck) {
  // From -1, gmNext reaches row 0; from RowCount(), gmPrior reaches the last row. This is why
  // InternalFirst and InternalLast park the cursor just outside the rows.
  const Integer row = FCursor + (GetMode == gmNext ? 1 : GetMode == gmPrior ? -1 : 0);
  if (row < 0) return grBOF;
  if (row >= RowCount()) return grEOF;
  try {
    LoadRow(Buffer, row);
  } catch (...) {
    if (DoCheck) throw;
    return grError;
  }
  // Moved only after the row has loaded, so a failed load leaves the cursor in place.
  FCursor = row;
  return grOK;
}

TGetResult TMemoryDataSet::GetRecord(TRecordBuffer Buffer, TGetMode GetMode, bool DoCheck) {
  if (!Filtering()) return FetchRecord(Buffer, GetMode, DoCheck);
  // Rows the filter rejects are passed over in the direction asked; gmCurrent on a rejected row
  // is an error.
  TGetResult result = grError;
  try {
    for (;;) {
      // Each successful fetch moves the cursor, so the loop advances past rejected rows: from row
      // 0 with rows 1 and 2 rejected, gmNext ends on row 3. Errors are always asked for here, so
      // that the handler below reports them and the caller gets grError.
      result = FetchRecord(Buffer, GetMode, true);
      if (result != grOK || Accepts(Buffer)) break;
      if (GetMode == gmCurrent) {
        result = grError;
        break;
      }
    }
  } catch (...) {
    InternalHandleException();
    result = grError;
  }
  return result;
}

bool TMemoryDataSet::Filtering() const {
  return FCursorOpen && GetFiltered() && static_cast<bool>(GetOnFilterRecord());
}

template <class F>
void TMemoryDataSet::ReadingBuffer(TRecordBuffer Buffer, F&& Work) {
  // The previous buffer and state are saved and put back on both paths, so calls may nest and an
  // exception in Work cannot leave the fields reading the wrong buffer.
  TRecordBuffer previous = std::exchange(FFilterBuffer, Buffer);
  const TDataSetState saved = SetTempState(dsFilter);
  try {
    Work();
  } catch (...) {
    RestoreState(saved);
    FFilterBuffer = previous;
    throw;
  }
  RestoreState(saved);
  FFilterBuffer = previous;
}

bool TMemoryDataSet::Accepts(TRecordBuffer Buffer) {
  // A handler that does not touch its argument shows the row.
  bool accept = true;
  ReadingBuffer(Buffer, [&] {
    try {
      GetOnFilterRecord()(this, accept);
    } catch (...) {
      InternalHandleException();
      accept = false;
    }
  });
  return accept;
}

std::vector<Integer> TMemoryDataSet::VisibleRows() {
  std::vector<Integer> rows;
  for (Integer row = 0; row < RowCount(); ++row) {
    // Overwrites FScratch, so a row that FindRow left there is lost once a filtered count or
    // record number is asked for.
    LoadRow(FScratch, row);
    if (Accepts(FScratch)) rows.push_back(row);
  }
  return rows;
}

// --- Record numbers

Integer TMemoryDataSet::GetRecNo() {
  if (!GetActive() || IsEmpty()) return -1;
  const Integer row = RowOfBuffer(GetState() == dsCalcFields ? CalcBuffer() : ActiveBuffer());
  if (row < 0 || !Filtering()) return row < 0 ? -1 : row + 1;
  const std::vector<Integer> rows = VisibleRows();
  // The positions are ascending, which the binary search needs. With visible rows 1, 4 and 6, row
  // 4 is record 2; a row the filter hides gives -1.
  const auto found = std::lower_bound(rows.begin(), rows.end(), row);
  return found != rows.end() && *found == row ? static_cast<Integer>(found - rows.begin()) + 1 : -1;
}

Integer TMemoryDataSet::GetRecordCount() const {
  // On a closed dataset Filtering is false, so this is the number of stored rows.
  if (!Filtering()) return RowCount();
  // Counting runs the filter over the dataset's own scratch buffer; nothing observable changes.
  return static_cast<Integer>(const_cast<TMemoryDataSet*>(this)->VisibleRows().size());
}

void TMemoryDataSet::SetRecNo(Integer Value) {
  CheckBrowseMode();
  const std::vector<Integer> rows = Filtering() ? VisibleRows() : std::vector<Integer>();
  const Integer count = Filtering() ? static_cast<Integer>(rows.size()) : RowCount();
  if (count == 0) DatabaseError(SDataSetEmpty, this);
  if (Value < 1 || Value > count) DatabaseErrorFmt(SRecNoOutOfRange, {Value, count}, this);
  if (Value == GetRecNo()) return;
  DoBeforeScroll();
  // Turns the 1-based number into a position: with visible rows 1, 4 and 6, record 3 puts the
  // cursor on row 6.
  FCursor = Filtering() ? rows[static_cast<std::size_t>(Value - 1)] : Value - 1;
  Resync({rmCenter});
  DoAfterScroll();
}

// --- Field values

TRecordBuffer TMemoryDataSet::StateBuffer() const {
  switch (GetState()) {
    case dsBrowse:
    case dsBlockRead:
      // With no buffer, GetFieldData reports no value and SetFieldData raises SNotEditing.
      return IsEmpty() ? nullptr : ActiveBuffer();
    case dsEdit:
    case dsInsert:
    case dsNewValue:
      return ActiveBuffer();
    case dsCalcFields:
    case dsInternalCalc:
      return CalcBuffer();
    case dsFilter:
      return FFilterBuffer;
    default:
      return nullptr;
  }
}

bool TMemoryDataSet::GetFieldData(TField* Field, void* Buffer) {
  return GetFieldData(Field, Buffer, true);
}

bool TMemoryDataSet::GetFieldData(TField* Field, void* Buffer, bool NativeFormat) {
  const TRecordBuffer record = StateBuffer();
  if (!record) return false;
  const Variant& value = SlotOf(record, SlotOfField(Field));
  if (VarIsNull(value) || VarIsEmpty(value)) return false;
  // A null Buffer only asks whether the field has a value.
  if (Buffer) VariantToFieldBuffer(*this, *Field, value, Buffer, NativeFormat);
  return true;
}

void TMemoryDataSet::SetFieldData(TField* Field, const void* Buffer) {
  SetFieldData(Field, Buffer, true);
}

void TMemoryDataSet::SetFieldData(TField* Field, const void* Buffer, bool NativeFormat) {
  const TDataSetState state = GetState();
  const TRecordBuffer record = IsWriteState(state) ? StateBuffer() : nullptr;
  if (!record) DatabaseError(SNotEditing, this);
  const Integer slot = SlotOfField(Field);
  // Fields without a column skip the read-only test and validation, so calculations can fill them.
  if (FSlotColumns[static_cast<std::size_t>(slot)] >= 0) {
    if (Field->GetReadOnly() && state != dsSetKey && state != dsFilter) {
      DatabaseErrorFmt(SFieldReadOnly, {Field->GetDisplayName()});
    }
    // Runs before the slot is written, so a value that validation refuses by raising leaves the
    // old one in place.
    Field->Validate(Buffer);
  }
  SlotOf(record, slot) =
      Buffer ? FieldBufferToVariant(*this, *Field, Buffer, NativeFormat) : Null();
  if (IsEditState(state)) DataEvent(deFieldChange, DataEventInfo(Field));
}

Integer TMemoryDataSet::SlotOfField(const TField* Field) const {
  const Integer slot = Field->GetOffset();
  if (Field->GetDataSet() != this || slot < 0 || slot >= FSlotCount) {
    DatabaseErrorFmt(SFieldNotFound, {Field->GetFieldName()}, this);
  }
  return slot;
}

// --- Editing

void TMemoryDataSet::InternalPost() {
  Inherited::InternalPost();
  const TRecordBuffer buffer = ActiveBuffer();
  if (GetState() != dsInsert) {
    const Integer row = RowOfBuffer(buffer);
    if (row < 0) DatabaseError(SRecordNotFound, this);
    TStoredRow& stored = FRows[static_cast<std::size_t>(row)];
    // The stored values are moved in and come back with the buffer's data fields written over
    // them.
    stored.Values = RowOfValues(buffer, std::move(stored.Values));
    FCursor = row;
    return;
  }
  // A new row goes before the row that was current when it was inserted (whose identity the
  // buffer carries as its bookmark), at the start of an empty dataset, or at the end.
  Integer row = RowCount();
  if (Header(buffer).Flag == bfBOF) {
    row = 0;
  } else if (Header(buffer).Flag == bfInserted) {
    // With identities 1, 2, 3 and an insert made on row 2, the new row takes identity 4 and
    // position 1, giving 1, 4, 2, 3. If the neighbour is gone, the row goes to the end.
    const Integer before = IndexOfRow(Header(buffer).Id);
    if (before >= 0) row = before;
  }
  TMemoryRow values(static_cast<std::size_t>(GetFieldDefs()->GetCount()), Null());
  FRows.insert(FRows.begin() + row, {FNextId++, RowOfValues(buffer, std::move(values))});
  FCursor = row;
}

void TMemoryDataSet::InternalDelete() {
  const Integer row = RowOfBuffer(ActiveBuffer());
  if (row < 0) DatabaseError(SRecordNotFound, this);
  FRows.erase(FRows.begin() + row);
  // The row after the deleted one is now at the cursor (or the cursor is after the last row).
  FCursor = row;
}

// --- Searching

Integer TMemoryDataSet::FindRow(std::string_view KeyFields, const Variant& KeyValues,
                                TLocateOptions Options) {
  std::vector<TField*> fields;
  GetFieldList(fields, KeyFields);
  const std::vector<Variant> keys = KeyValueList(KeyValues);
  if (keys.size() != fields.size()) {
    DatabaseErrorFmt(SFieldValuesMismatch, {keys.size(), fields.size(), KeyFields}, this);
  }
  const bool filtering = Filtering();
  for (Integer row = 0; row < RowCount(); ++row) {
    LoadRow(FScratch, row);
    if (filtering && !Accepts(FScratch)) continue;
    bool matches = true;
    // The key fields are read through the ordinary field getters, which return the scratch row's
    // values only while ReadingBuffer redirects them.
    ReadingBuffer(FScratch, [&] {
      for (std::size_t i = 0; matches && i < keys.size(); ++i) {
        matches = KeyMatches(fields[i]->GetAsVariant(), keys[i], i + 1 == keys.size(), Options);
      }
    });
    if (matches) return row;
  }
  return -1;
}

bool TMemoryDataSet::Locate(std::string_view KeyFields, const Variant& KeyValues,
                            TLocateOptions Options) {
  CheckBrowseMode();
  DoBeforeScroll();
  const Integer row = FindRow(KeyFields, KeyValues, Options);
  // FindRow never moves the cursor, so a failed search leaves the current record as it was.
  if (row < 0) return false;
  FCursor = row;
  Resync({rmExact, rmCenter});
  DoAfterScroll();
  return true;
}

Variant TMemoryDataSet::Lookup(std::string_view KeyFields, const Variant& KeyValues,
                               std::string_view ResultFields) {
  CheckBrowseMode();
  if (FindRow(KeyFields, KeyValues, {}) < 0) return Null();
  Variant result;
  // FScratch still holds the row FindRow matched, with its calculated fields, so the result is
  // read from it without moving the cursor.
  ReadingBuffer(FScratch, [&] { result = GetFieldValue(ResultFields); });
  return result;
}

}  // namespace wextest
