// Field values of TWexCustomData: which record buffer a state reads and writes, a data field's
// value fetched once per filled buffer through DoOnGetFieldData and cached in its slot, and the
// conversions between a slot's Variant and the framework's field buffers.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/data/messages.h"
#include "core/data/wex_custom_data.h"
#include "core/data/wex_record_buffer_internal.h"
#include "rtl/db/field.h"
#include "rtl/db/field_buffers.h"
#include "rtl/db/fields.h"
#include "rtl/db/messages.h"

namespace wex {

using namespace rtl;

namespace {

// The types of the dataset's conversion table: all those the platform converts but
// ftOraTimeStamp.
bool InConversionTable(TFieldType Type) {
  return Type != ftOraTimeStamp && HasVariantConversion(Type);
}

// The error for a type the conversion table does not know, naming the dataset; an unsupported
// type names it only when a value is read.
[[noreturn]] void RaiseUnsupported(const TDataSet& DataSet, const TField& Field, bool Reading) {
  if (Field.GetDataType() == ftUnknown) {
    DatabaseErrorFmt(SUnknownFieldType, {Field.GetDisplayName()}, &DataSet);
  }
  DatabaseErrorFmt(SUnsupportedFieldType,
                   {FieldTypeNames[Field.GetDataType()], Field.GetDisplayName()},
                   Reading ? &DataSet : nullptr);
}

// Writes Value into Buffer in Field's native form (Native) or its convenient form.
void ValueToFieldBuffer(TDataSet& DataSet, TField& Field, const Variant& Value, void* Buffer,
                        bool Native) {
  if (!InConversionTable(Field.GetDataType())) RaiseUnsupported(DataSet, Field, true);
  VariantToFieldBuffer(DataSet, Field, Value, Buffer, Native);
}

// The value Buffer holds in Field's native form (Native) or its convenient form.
Variant FieldBufferToValue(TDataSet& DataSet, TField& Field, const void* Buffer, bool Native) {
  if (!InConversionTable(Field.GetDataType())) RaiseUnsupported(DataSet, Field, false);
  return FieldBufferToVariant(DataSet, Field, Buffer, Native);
}

bool HasValue(const Variant& Value) { return !VarIsNull(Value) && !VarIsEmpty(Value); }

// What a field reads where the state selects no record buffer.
const Variant NoRecord = Null();

}  // namespace

bool TWexCustomData::GetRecordBuffer(TRecordBuffer& Buffer) {
  switch (GetState()) {
    case dsBrowse:
    case dsBlockRead:
      Buffer = IsEmpty() ? nullptr : ActiveBuffer();
      break;
    case dsEdit:
    case dsInsert:
    case dsNewValue:
      Buffer = ActiveBuffer();
      break;
    case dsCalcFields:
    case dsInternalCalc:
      Buffer = CalcBuffer();
      break;
    case dsFilter:
      Buffer = FFilterBuffer;
      break;
    default:
      Buffer = nullptr;
      break;
  }
  return Buffer != nullptr;
}

Variant& TWexCustomData::FieldSlot(TRecordBuffer Buffer, TField* Field) {
  // -1, the note of a field never listed, is past every table.
  const auto noted = static_cast<std::size_t>(Field->GetFieldListIndex());
  Integer slot = noted < FListSlots.size() ? FListSlots[noted] : -1;
  // The table may be older than the note: the slot is the field's only if it holds the field.
  if (slot < 0 || FSlotFields[static_cast<std::size_t>(slot)] != Field) slot = LaySlots(Field);
  return record_buffer::SlotsOf(Buffer)[slot];
}

Integer TWexCustomData::LaySlots(TField* Field) {
  TFieldList* list = GetFieldList();
  const Integer count = list->GetCount();
  std::unordered_map<const TField*, Integer> slotOf;
  slotOf.reserve(FSlotFields.size());
  for (std::size_t i = 0; i < FSlotFields.size(); ++i) {
    if (FSlotFields[i] != nullptr) slotOf.emplace(FSlotFields[i], static_cast<Integer>(i));
  }
  FListSlots.assign(static_cast<std::size_t>(count), -1);
  for (Integer i = 0; i < count; ++i) {
    const auto found = slotOf.find(list->GetField(i));
    if (found != slotOf.end()) FListSlots[static_cast<std::size_t>(i)] = found->second;
  }
  const Integer position = list->IndexOfField(Field);
  // A field of another dataset, or one that joined the list after the buffers were made, has
  // no slot here.
  const Integer slot = position < 0 ? -1 : FListSlots[static_cast<std::size_t>(position)];
  if (slot < 0) DatabaseErrorFmt(SFieldNotFound, {Field->GetDisplayName()}, this);
  return slot;
}

void TWexCustomData::ForgetRemovedFields() {
  if (FSlotFields.empty()) return;
  TFieldList* list = GetFieldList();
  list->SetUpdated(false);
  std::unordered_set<const TField*> listed;
  listed.reserve(static_cast<std::size_t>(list->GetCount()));
  for (Integer i = 0; i < list->GetCount(); ++i) listed.insert(list->GetField(i));
  // Only compared, never followed: a freed field's pointer dangles.
  const auto gone = [&listed](const TField* Field) { return !listed.contains(Field); };
  std::replace_if(FSlotFields.begin(), FSlotFields.end(), gone, nullptr);
  FListSlots.clear();
  // A value typed into a freed field has no field left to be posted through.
  std::erase_if(FModifiedFields, gone);
  DropIndexFields(gone);
}

const Variant& TWexCustomData::FetchedValue(TRecordBuffer Buffer, TField* Field) {
  Variant& slot = FieldSlot(Buffer, Field);
  if (VarIsEmpty(slot) && Field->GetFieldNo() > 0) FetchValue(Buffer, Field, slot);
  return slot;
}

void TWexCustomData::FetchValue(TRecordBuffer Buffer, TField* Field, Variant& Slot) {
  Variant value = Null();
  DoOnGetFieldData(GetIndex(Buffer), Field, value);
  // An unassigned answer is no value: the slot must not look unfetched, or every read would
  // ask again.
  if (VarIsEmpty(value)) value = Null();
  Slot = std::move(value);
}

bool TWexCustomData::GetFieldData(TField* Field, void* Buffer, bool NativeFormat) {
  TRecordBuffer record;
  if (!GetRecordBuffer(record)) return false;
  const Variant value = FetchedValue(record, Field);
  if (!HasValue(value)) return false;
  if (Buffer != nullptr) ValueToFieldBuffer(*this, *Field, value, Buffer, NativeFormat);
  return true;
}

const Variant* TWexCustomData::GetHeldValue(TField* Field) {
  TRecordBuffer record;
  return GetRecordBuffer(record) ? &FetchedValue(record, Field) : &NoRecord;
}

void TWexCustomData::SetFieldData(TField* Field, const void* Buffer, bool NativeFormat) {
  Variant& slot = WritableSlot(Field);
  if (Field->GetFieldNo() > 0) Field->Validate(Buffer);
  StoreValue(slot, Field,
             Buffer == nullptr ? Null() : FieldBufferToValue(*this, *Field, Buffer, NativeFormat));
}

bool TWexCustomData::SetHeldValue(TField* Field, const Variant& Value) {
  // A type without a conversion goes through SetFieldData, which raises its error.
  if (!InConversionTable(Field->GetDataType())) return false;
  Variant& slot = WritableSlot(Field);
  StoreValue(slot, Field, Variant(Value));
  return true;
}

Variant& TWexCustomData::WritableSlot(TField* Field) {
  TRecordBuffer record = nullptr;
  // A write state without a record buffer (dsSetKey) has nowhere to keep the value.
  if (!IsWriteState(GetState()) || !GetRecordBuffer(record)) DatabaseError(SNotEditing, this);
  Variant& slot = FieldSlot(record, Field);
  if (Field->GetFieldNo() > 0 && Field->GetReadOnly() && GetState() != dsSetKey &&
      GetState() != dsFilter) {
    DatabaseErrorFmt(SFieldReadOnly, {Field->GetDisplayName()});
  }
  return slot;
}

void TWexCustomData::StoreValue(Variant& Slot, TField* Field, Variant Value) {
  if (Field->GetFieldNo() > 0) {
    if (std::find(FModifiedFields.begin(), FModifiedFields.end(), Field) == FModifiedFields.end()) {
      FModifiedFields.push_back(Field);
    }
    FFieldChange = true;
  }
  Slot = std::move(Value);
  if (IsEditState(GetState())) DataEvent(deFieldChange, DataEventInfo(Field));
}

void TWexCustomData::DoOnGetFieldData(Integer Index, TField* Field, Variant& Data) {
  if (FOnGetFieldData) FOnGetFieldData(this, Index, Field, Data);
}

}  // namespace wex
