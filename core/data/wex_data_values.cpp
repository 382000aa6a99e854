// Field values of TWexCustomData: which record buffer a state reads and writes, a data field's
// value fetched once per filled buffer through DoOnGetFieldData and cached in its slot, and the
// conversions between a slot's Variant and the framework's field buffers.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "core/data/messages.h"
#include "core/data/wex_custom_data.h"
#include "core/data/wex_field_list.h"
#include "core/data/wex_record_buffer_internal.h"
#include "rtl/db/field.h"
#include "rtl/db/field_buffers.h"
#include "rtl/db/fields.h"
#include "rtl/db/messages.h"

namespace wex {

namespace {

template <class T>
void Put(void* Buffer, const T& Value) {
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

// An integer of a narrower type. A value the type cannot hold raises the variant's overflow
// error instead of wrapping around into another number.
template <class T>
T NarrowOrdinal(const Variant& Value, TVarType Kind) {
  return static_cast<T>(VarAsType(Value, Kind).AsInt64());
}

// The types whose buffer is a Variant holding the value: the blob types (memo, wide memo and the
// binary ones, which the blob stream serves too) and ftVariant.
bool HoldsVariantBuffer(const TField& Field) {
  return Field.IsBlob() || Field.GetDataType() == ftVariant;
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
void ValueToFieldBuffer(TDataSet& DataSet, TField* Field, const Variant& Value, void* Buffer,
                        bool Native) {
  switch (Field->GetDataType()) {
    case ftString:
    case ftFixedChar:
    case ftGuid:
      StrToFieldBuffer(Value.AsString(), Field->GetSize(), Buffer);
      return;
    case ftWideString:
    case ftFixedWideChar:
      WideStrToFieldBuffer(Value.AsWideString(), Field->GetSize(), Buffer);
      return;
    case ftInteger:
    case ftAutoInc:
      Put(Buffer, Value.AsInteger());
      return;
    case ftLongWord:
      Put(Buffer, NarrowOrdinal<LongWord>(Value, varLongWord));
      return;
    case ftSmallint:
      Put(Buffer, NarrowOrdinal<SmallInt>(Value, varSmallInt));
      return;
    case ftWord:
      Put(Buffer, NarrowOrdinal<Word>(Value, varWord));
      return;
    case ftShortint:
      Put(Buffer, NarrowOrdinal<ShortInt>(Value, varShortInt));
      return;
    case ftByte:
      Put(Buffer, NarrowOrdinal<Byte>(Value, varByte));
      return;
    case ftLargeint:
      Put(Buffer, Value.AsInt64());
      return;
    case ftBoolean:
      Put(Buffer, static_cast<SmallInt>(Value.AsBoolean() ? -1 : 0));
      return;
    case ftFloat:
    case ftCurrency:
      Put(Buffer, Value.AsDouble());
      return;
    case ftSingle:
      Put(Buffer, static_cast<float>(Value.AsDouble()));
      return;
    case ftExtended:
      DoubleToExtended(Value.AsDouble(), Buffer);
      return;
    case ftDate:
    case ftTime:
    case ftDateTime: {
      const double number = Value.AsDateTime().Value();
      if (Native) {
        DataSet.DataConvert(Field, &number, Buffer, true);
      } else {
        Put(Buffer, number);
      }
      return;
    }
    case ftTimeStamp:
      Put(Buffer, Value.AsSQLTimeStamp());
      return;
    case ftTimeStampOffset:
      Put(Buffer, Value.AsSQLTimeStampOffset());
      return;
    case ftBCD: {
      const Currency amount = Value.AsCurrency();
      if (Native) {
        DataSet.DataConvert(Field, &amount, Buffer, true);
      } else {
        Put(Buffer, amount);
      }
      return;
    }
    case ftFMTBcd:
      Put(Buffer, Value.AsBcd());
      return;
    case ftInterface:
      *static_cast<TInterfacePtr<IInterface>*>(Buffer) = Value.AsInterface();
      return;
    case ftIDispatch:
      *static_cast<TInterfacePtr<IDispatch>*>(Buffer) = Value.AsDispatch();
      return;
    case ftBytes:
    case ftVarBytes:
      if (Native) {
        DataSet.DataConvert(Field, &Value, Buffer, true);
      } else {
        *static_cast<Variant*>(Buffer) = Value;
      }
      return;
    default:
      if (!HoldsVariantBuffer(*Field)) RaiseUnsupported(DataSet, *Field, true);
      *static_cast<Variant*>(Buffer) = Value;
      return;
  }
}

// The value Buffer holds in Field's native form (Native) or its convenient form.
Variant FieldBufferToValue(TDataSet& DataSet, TField* Field, const void* Buffer, bool Native) {
  switch (Field->GetDataType()) {
    case ftString:
    case ftFixedChar:
    case ftGuid:
      return FieldBufferToStr(Buffer);
    case ftWideString:
    case ftFixedWideChar:
      return FieldBufferToWideStr(Buffer);
    case ftInteger:
    case ftAutoInc:
      return Take<Integer>(Buffer);
    case ftLongWord:
      return Take<LongWord>(Buffer);
    case ftSmallint:
      return Take<SmallInt>(Buffer);
    case ftWord:
      return Take<Word>(Buffer);
    case ftShortint:
      return Take<ShortInt>(Buffer);
    case ftByte:
      return Take<Byte>(Buffer);
    case ftLargeint:
      return Take<Int64>(Buffer);
    case ftBoolean:
      return Take<SmallInt>(Buffer) != 0;
    case ftFloat:
    case ftCurrency:
      return Take<double>(Buffer);
    case ftSingle:
      return static_cast<double>(Take<float>(Buffer));
    case ftExtended:
      return ExtendedToDouble(Buffer);
    case ftDate:
    case ftTime:
    case ftDateTime: {
      double number = 0;
      if (Native) {
        DataSet.DataConvert(Field, Buffer, &number, false);
      } else {
        number = Take<double>(Buffer);
      }
      return TDateTime(number);
    }
    case ftTimeStamp:
      return Take<TSQLTimeStamp>(Buffer);
    case ftTimeStampOffset:
      return Take<TSQLTimeStampOffset>(Buffer);
    case ftBCD: {
      Currency amount;
      if (Native) {
        DataSet.DataConvert(Field, Buffer, &amount, false);
      } else {
        amount = Take<Currency>(Buffer);
      }
      return amount;
    }
    case ftFMTBcd:
      return Take<TBcd>(Buffer);
    case ftInterface:
      return static_cast<const TInterfacePtr<IInterface>*>(Buffer)->Get();
    case ftIDispatch:
      return static_cast<const TInterfacePtr<IDispatch>*>(Buffer)->Get();
    case ftBytes:
    case ftVarBytes: {
      if (!Native) return *static_cast<const Variant*>(Buffer);
      Variant bytes;
      DataSet.DataConvert(Field, Buffer, &bytes, false);
      return bytes;
    }
    default:
      if (!HoldsVariantBuffer(*Field)) RaiseUnsupported(DataSet, *Field, false);
      return *static_cast<const Variant*>(Buffer);
  }
}

bool HasValue(const Variant& Value) { return !VarIsNull(Value) && !VarIsEmpty(Value); }

}  // namespace

TClass TWexCustomData::GetFieldListClass() const { return TWexFieldList::StaticClass(); }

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
  const Integer slot = GetFieldList()->IndexOfObject(Field);
  // A field of another dataset, or one that joined the list after the buffers were made, has
  // no slot here.
  if (slot < 0 || slot >= record_buffer::SlotCountOf(FRecordSize)) {
    DatabaseErrorFmt(SFieldNotFound, {Field->GetDisplayName()}, this);
  }
  return record_buffer::SlotsOf(Buffer)[slot];
}

bool TWexCustomData::GetFieldData(TField* Field, void* Buffer, bool NativeFormat) {
  TRecordBuffer record;
  if (!GetRecordBuffer(record)) return false;
  Variant& slot = FieldSlot(record, Field);
  Variant value = slot;
  if (VarIsEmpty(value) && Field->GetFieldNo() > 0) {
    value = Null();
    DoOnGetFieldData(GetIndex(record), Field, value);
    // An unassigned answer is no value: the slot must not look unfetched, or every read would
    // ask again.
    if (VarIsEmpty(value)) value = Null();
    slot = value;
  }
  if (!HasValue(value)) return false;
  if (Buffer != nullptr) ValueToFieldBuffer(*this, Field, value, Buffer, NativeFormat);
  return true;
}

void TWexCustomData::SetFieldData(TField* Field, const void* Buffer, bool NativeFormat) {
  TRecordBuffer record = nullptr;
  // A write state without a record buffer (dsSetKey) has nowhere to keep the value.
  if (!IsWriteState(GetState()) || !GetRecordBuffer(record)) DatabaseError(SNotEditing, this);
  Variant& slot = FieldSlot(record, Field);
  const bool dataField = Field->GetFieldNo() > 0;
  if (dataField) {
    if (Field->GetReadOnly() && GetState() != dsSetKey && GetState() != dsFilter) {
      DatabaseErrorFmt(SFieldReadOnly, {Field->GetDisplayName()});
    }
    Field->Validate(Buffer);
  }
  Variant value =
      Buffer == nullptr ? Null() : FieldBufferToValue(*this, Field, Buffer, NativeFormat);
  if (dataField) {
    if (std::find(FModifiedFields.begin(), FModifiedFields.end(), Field) == FModifiedFields.end()) {
      FModifiedFields.push_back(Field);
    }
    FFieldChange = true;
  }
  slot = std::move(value);
  if (IsEditState(GetState())) DataEvent(deFieldChange, DataEventInfo(Field));
}

void TWexCustomData::DoOnGetFieldData(Integer Index, TField* Field, Variant& Data) {
  if (FOnGetFieldData) FOnGetFieldData(this, Index, Field, Data);
}

}  // namespace wex
