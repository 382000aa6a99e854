// TDataSet: fields and their definitions, field values by name, the default field-data
// operations, and calculated and lookup fields.
#include <array>
#include <memory>
#include <vector>

#include "rtl/classes/strings.h"
#include "rtl/db/dataset.h"
#include "rtl/db/field.h"
#include "rtl/db/field_buffers.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/db/messages.h"
#include "rtl/db/name_index_internal.h"
#include "rtl/db/object_fields.h"
#include "rtl/system/text.h"

namespace rtl {

namespace {

// The types whose convenient buffer form differs from the native one (see field.h).
bool HasConvenientForm(TFieldType DataType) {
  switch (DataType) {
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftBCD:
    case ftBytes:
    case ftVarBytes:
      return true;
    default:
      return false;
  }
}

// A zeroed native buffer for one conversion; small ones stay on the stack.
class TNativeBuffer {
 public:
  // FSmall holds 64 bytes, so a size of 64 stays inside the object and 65 goes to the heap. Both
  // start zeroed: the array through its empty braces, the heap block because make_unique
  // value-initializes arrays.
  explicit TNativeBuffer(Integer Size) {
    if (Size > static_cast<Integer>(FSmall.size())) {
      FLarge = std::make_unique<Byte[]>(static_cast<std::size_t>(Size));
    }
  }
  Byte* Data() { return FLarge ? FLarge.get() : FSmall.data(); }

 private:
  alignas(16) std::array<Byte, 64> FSmall{};
  std::unique_ptr<Byte[]> FLarge;
};

// Field classes that share a definition type: a field of either type binds to a definition of
// the other.
int TypeFamily(TFieldType DataType) {
  // The numbers only have to differ between groups. Zero means the type belongs to no group, so
  // two zeros must not be taken for a match.
  switch (DataType) {
    case ftInteger:
    case ftAutoInc:
      return 1;
    case ftString:
    case ftFixedChar:
      return 2;
    case ftWideString:
    case ftFixedWideChar:
      return 3;
    case ftMemo:
    case ftFmtMemo:
    case ftOraClob:
      return 4;
    case ftBlob:
    case ftGraphic:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob:
      return 5;
    case ftTimeStamp:
    case ftOraTimeStamp:
      return 6;
    default:
      return 0;
  }
}

// The test against 0 keeps ungrouped types apart: ftDate and ftTime both give 0 and are refused,
// while ftAutoInc and ftInteger both give 1 and bind. An ungrouped type binds only to itself.
bool BindsTo(TFieldType FieldType, TFieldType DefType) {
  return FieldType == DefType ||
         (TypeFamily(FieldType) != 0 && TypeFamily(FieldType) == TypeFamily(DefType));
}

}  // namespace

// --- Fields and definitions

TFieldList* TDataSet::GetFieldList() const {
  // The list is built on the first request and kept in FFieldList, so a const call may still
  // change that member. The const_cast is there because the list takes a non-const owner.
  if (!FFieldList) FFieldList = NewFieldList(GetFieldListClass(), const_cast<TDataSet*>(this));
  return FFieldList.get();
}

TClass TDataSet::GetFieldListClass() const { return TFieldList::StaticClass(); }

void TDataSet::SetFieldDefs(const TFieldDefs* Value) { FFieldDefs->Assign(Value); }

TField* TDataSet::FindField(std::string_view FieldName) const {
  // The data set's own fields are tried first. The field list, which also holds the children of
  // object fields, is asked only after a miss and may be built at that moment.
  if (TField* field = FFields->FindField(FieldName)) return field;
  return GetFieldList()->Find(FieldName);
}

TField* TDataSet::FieldByName(std::string_view FieldName) const {
  TField* field = FindField(FieldName);
  // The error call raises, so the result is not null and callers such as GetFieldValue dereference
  // it without a test.
  if (field == nullptr) DatabaseErrorFmt(SFieldNotFound, {FieldName}, this);
  return field;
}

// ExtractFieldName moves pos past the name it returns, so "A;B" appends A and then B. List is not
// cleared first, and an unknown name raises with the earlier fields already appended. An empty
// string appends nothing.
void TDataSet::GetFieldList(std::vector<TField*>& List, std::string_view FieldNames) const {
  std::size_t pos = 0;
  while (pos < FieldNames.size()) List.push_back(FieldByName(ExtractFieldName(FieldNames, pos)));
}

void TDataSet::GetFieldNames(TStrings& List) const {
  TUpdateGuard<TStrings> batch(List);
  List.Clear();
  if (FFields->GetCount() > 0) {
    FFields->GetFieldNames(&List);
  } else {
    // With no fields created yet, the names come from the definitions, which are brought up to
    // date before they are read.
    FFieldDefs->Update();
    FFieldDefs->GetItemNames(&List);
  }
}

// The semicolon decides the form of the result. Without one it is the field's plain value; with
// one it is a variant array in the order of the names, so "A;B;C" gives bounds 0 to 2.
Variant TDataSet::GetFieldValue(std::string_view FieldNames) const {
  if (FieldNames.find(';') == std::string_view::npos) return FieldByName(FieldNames)->GetValue();
  std::vector<TField*> fields;
  GetFieldList(fields, FieldNames);
  Variant values = VarArrayCreate(0, static_cast<Integer>(fields.size()) - 1, varVariant);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    VarArrayPut(values, fields[i]->GetValue(), static_cast<Integer>(i));
  }
  return values;
}

void TDataSet::SetFieldValue(std::string_view FieldNames, const Variant& Value) {
  if (FieldNames.find(';') == std::string_view::npos) {
    FieldByName(FieldNames)->SetValue(Value);
    return;
  }
  std::vector<TField*> fields;
  GetFieldList(fields, FieldNames);
  const auto fieldCount = static_cast<Integer>(fields.size());
  // The count comes from the bounds, so an array running from 1 to 3 has 3 - 1 + 1 = 3 values. A
  // value that is no array counts as 1 in the error text and is refused even so. The check comes
  // before the first SetValue, so a mismatch leaves the fields as they were.
  const Integer valueCount =
      VarIsArray(Value) ? VarArrayHighBound(Value, 1) - VarArrayLowBound(Value, 1) + 1 : 1;
  if (!VarIsArray(Value) || valueCount != fieldCount) {
    DatabaseErrorFmt(SFieldValuesMismatch, {valueCount, fieldCount, FieldNames}, this);
  }
  // The array need not start at 0: with a low bound of 1, field 0 takes element 1 and field 1
  // takes element 2.
  const Integer low = VarArrayLowBound(Value, 1);
  for (Integer i = 0; i < fieldCount; ++i) fields[i]->SetValue(VarArrayGet(Value, low + i));
}

void TDataSet::SetObjectView(bool Value) {
  // CreateFields picks its naming scheme by this flag, so it may change only while the data set is
  // closed.
  CheckInactive();
  FObjectView = Value;
}

void TDataSet::CreateFields() {
  // A definition gets a field unless FindField finds one of its name. The fields made here are
  // top-level ones, so what the field list holds besides them (the children of object fields)
  // stays as it is: it is read once here instead of being rebuilt after every new field.
  std::vector<TField*> children;
  name_index_internal::TNameIndex<TField*> childNames;
  const TFieldList* list = GetFieldList();
  for (Integer i = 0; i < list->GetCount(); ++i) {
    TField* field = list->GetField(i);
    if (field->GetParentField() == nullptr) continue;
    children.push_back(field);
    childNames.Add(list->Get(i), field);
  }
  const auto childAt = [&](Integer Index) { return children[static_cast<std::size_t>(Index)]; };
  const auto childCount = static_cast<Integer>(children.size());
  // FFields is searched afresh on each call, so a field created a moment ago already blocks a
  // later definition of the same name. The children are compared by full name against the index
  // built above.
  const auto hasField = [&](const String& Name) {
    return FFields->FindField(Name) != nullptr ||
           childNames.Find(Name, childCount, childAt, &TField::GetFullName).has_value();
  };
  if (FObjectView) {
    // With object view only the definitions in FFieldDefs are walked, under their short names, and
    // object types do get a field here.
    for (Integer i = 0; i < FFieldDefs->GetCount(); ++i) {
      const TFieldDef* def = FFieldDefs->GetFieldDef(i);
      if (def->GetDataType() != ftUnknown && !def->GetAttributes().Contains(faHiddenCol) &&
          !hasField(def->GetName())) {
        def->CreateField(this);
      }
    }
    return;
  }
  // Without object view every definition, children included, is a top-level field named by
  // its full name; object types have no field of their own then.
  for (Integer i = 0; i < FFieldDefList->GetCount(); ++i) {
    const TFieldDef* def = FFieldDefList->GetFieldDef(i);
    const TFieldType type = def->GetDataType();
    if (type != ftUnknown && type != ftADT && type != ftArray && type != ftReference &&
        type != ftDataSet && !def->GetAttributes().Contains(faHiddenCol) &&
        !hasField(def->GetFullName())) {
      def->CreateField(this, nullptr, def->GetFullName(), false);
    }
  }
}

void TDataSet::DestroyFields() { FFields->Clear(); }

void TDataSet::RemoveFields() {
  CheckInactive();
  DestroyFields();
}

void TDataSet::BindFields(bool Binding) {
  // This reset also runs when unbinding. ComputeCalcFields then returns at once, and the next
  // binding lays out its offsets from 0 again.
  FCalcFieldsSize = 0;
  if (!Binding) return;
  // Walks a field list and its object fields' children (a dataset field's children are its
  // nested dataset's, bound by that dataset).
  const auto bind = [this](const TFields& Fields, const auto& Self) -> void {
    for (Integer i = 0; i < Fields.GetCount(); ++i) {
      TField* field = Fields.GetField(i);
      const TFieldKind kind = field->GetFieldKind();
      if (kind == fkCalculated || kind == fkLookup) {
        field->SetFieldNo(0);
        // Calculated and lookup fields lie one after another in the order of the walk, each taking
        // its data size plus one byte. Sizes 4 and 8 give offsets 0 and 5 and a total of 14.
        field->SetOffset(FCalcFieldsSize);
        FCalcFieldsSize += field->GetDataSize() + 1;
      } else if (kind == fkAggregate) {
        // Aggregate fields get no offset and add nothing to the calculated area.
        field->SetFieldNo(0);
      } else {
        // Data fields are matched by full name, so a child of an object field finds its own
        // definition. A missing or unsuitable definition raises in the middle of the walk, with
        // the earlier fields already bound.
        const TFieldDef* def = FFieldDefList->Find(field->GetFullName());
        if (def == nullptr) DatabaseErrorFmt(SFieldNotFound, {field->GetDisplayName()}, this);
        if (!BindsTo(field->GetDataType(), def->GetDataType())) {
          DatabaseErrorFmt(SFieldTypeMismatch,
                           {field->GetDisplayName(), FieldTypeNames[field->GetDataType()],
                            FieldTypeNames[def->GetDataType()]},
                           this);
        }
        field->SetFieldNo(def->GetFieldNo());
      }
      if (auto* object = dynamic_cast<TObjectField*>(field);
          object != nullptr && field->GetDataType() != ftDataSet) {
        Self(*object->GetFields(), Self);
      }
    }
  };
  // The lambda gets itself as an argument because it has no name of its own to recurse by.
  bind(*FFields, bind);
}

// --- Field data

bool TDataSet::GetFieldData(TField*, void*) { return false; }

const Variant* TDataSet::GetHeldValue(TField*) { return nullptr; }

bool TDataSet::SetHeldValue(TField*, const Variant&) { return false; }

bool TDataSet::GetFieldData(TField* Field, void* Buffer, bool NativeFormat) {
  // A null Buffer goes straight through, since there is nothing to convert into. Types without a
  // separate convenient form need no detour either.
  if (NativeFormat || Buffer == nullptr || !HasConvenientForm(Field->GetDataType())) {
    return GetFieldData(Field, Buffer);
  }
  TNativeBuffer native(Field->GetDataSize());
  // On false nothing has been converted, and Buffer keeps what the caller had in it.
  if (!GetFieldData(Field, native.Data())) return false;
  DataConvert(Field, native.Data(), Buffer, false);
  return true;
}

void TDataSet::SetFieldData(TField*, const void*) {
  DatabaseErrorFmt(SNotSupported, {"writing field values"}, this);
}

void TDataSet::SetFieldData(TField* Field, const void* Buffer, bool NativeFormat) {
  // A null Buffer is handed on as it is, because DataConvert would have no source to read.
  // Otherwise the value is converted to native form first, so the two-argument overload receives
  // native data.
  if (NativeFormat || Buffer == nullptr || !HasConvenientForm(Field->GetDataType())) {
    SetFieldData(Field, Buffer);
    return;
  }
  TNativeBuffer native(Field->GetDataSize());
  DataConvert(Field, Buffer, native.Data(), true);
  SetFieldData(Field, native.Data());
}

void TDataSet::DataConvert(TField* Field, const void* Source, void* Dest, bool ToNative) {
  DefaultDataConvert(*Field, Source, Dest, ToNative);
}

std::unique_ptr<TStream> TDataSet::CreateBlobStream(TField*, TBlobStreamMode) {
  DatabaseErrorFmt(SNotSupported, {"blob streams"}, this);
}

// --- Calculated and lookup fields

void TDataSet::GetCalcFields(TRecordBuffer Buffer) {
  // In these states the event runs only if FAutoCalcFields is set; in others, such as dsEdit, it
  // runs regardless. Lookup fields are computed either way.
  const bool browsing =
      FState == dsInactive || FState == dsOpening || FState == dsBrowse || FState == dsBlockRead;
  ComputeCalcFields(Buffer, FAutoCalcFields || !browsing);
}

void TDataSet::ComputeCalcFields(TRecordBuffer Buffer, bool RunEvent) {
  if (FCalcFieldsSize == 0) return;
  // The state is dsCalcFields only for the length of the calculation. Both the normal path and the
  // catch block restore it, so an exception from the event handler cannot leave the data set in
  // that state.
  const TDataSetState saved = SetTempState(dsCalcFields);
  try {
    FCalcBuffer = Buffer;
    // The order matters: clearing removes old values, the lookups then fill their fields, and the
    // event comes last so that its handler can use the lookup results.
    ClearCalcFields(Buffer);
    CalculateLookupFields();
    if (RunEvent) DoOnCalcFields();
  } catch (...) {
    RestoreState(saved);
    throw;
  }
  RestoreState(saved);
}

// Runs the same steps as ComputeCalcFields but always fires the event, and neither tests
// FCalcFieldsSize nor switches the state, which stays as the caller set it.
void TDataSet::CalculateFields(TRecordBuffer Buffer) {
  FCalcBuffer = Buffer;
  ClearCalcFields(Buffer);
  CalculateLookupFields();
  DoOnCalcFields();
}

void TDataSet::ClearCalcFields(TRecordBuffer) {}

void TDataSet::CalculateLookupFields() {
  for (Integer i = 0; i < FFields->GetCount(); ++i) {
    TField* field = FFields->GetField(i);
    if (field->GetFieldKind() != fkLookup) continue;
    TDataSet* lookupDataSet = field->GetLookupDataSet();
    // A lookup field without an active lookup data set or without key fields is skipped, not
    // reported as an error.
    if (lookupDataSet == nullptr || !lookupDataSet->GetActive() || field->GetKeyFields().empty()) {
      continue;
    }
    // Key fields "A;B" give an array here, in the same order in which Lookup gets the lookup key
    // names. A single null key ends the search for this field.
    const Variant keys = GetFieldValue(field->GetKeyFields());
    if (VarIsNull(keys) || VarIsEmpty(keys)) continue;
    const Variant value =
        lookupDataSet->Lookup(field->GetLookupKeyFields(), keys, field->GetLookupResultField());
    // When nothing is found the field is not written and stays as ClearCalcFields left it.
    if (!VarIsNull(value) && !VarIsEmpty(value)) field->SetValue(value);
  }
}

}  // namespace rtl
