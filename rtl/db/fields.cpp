/*
 * Holds the ordered fields of a dataset or of an object field, flattens that tree into one list of
 * full names, and maps field types to field classes. TFields keeps three things in step: the
 * ordered list, the name index and each field's back-pointer to its list. Adding, removing, moving
 * or renaming a field updates these first and then sends the dataset an event. TFieldList walks
 * the tree from the dataset's top-level fields and notes in each field its position, so that a
 * field can later be found without a search.
 */
#include "rtl/db/fields.h"

#include <algorithm>

#include "rtl/classes/messages.h"
#include "rtl/db/bcd_fields.h"
#include "rtl/db/binary_fields.h"
#include "rtl/db/dataset.h"
#include "rtl/db/date_fields.h"
#include "rtl/db/messages.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/db/object_fields.h"
#include "rtl/db/string_fields.h"
#include "rtl/db/variant_fields.h"
#include "rtl/system/text.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TFields)
RTL_IMPLEMENT_CLASS(TFieldList)

// --- TFields

TFields::TFields(TDataSet* ADataSet, TObjectField* AParentField)
    : FDataSet(ADataSet), FParentField(AParentField) {}

// Uses DeleteFields rather than Clear, so destruction sends the dataset no change event.
TFields::~TFields() { DeleteFields(); }

// The parent field wins over FDataSet, so a list of child fields follows whatever dataset its
// parent reports.
TDataSet* TFields::GetDataSet() const {
  return FParentField != nullptr ? FParentField->GetDataSet() : FDataSet;
}

// Takes the field out of its previous list first, so it is in one list at a time. That move
// notifies the old list's dataset as well as this one. Null, or a field already here, changes
// nothing.
void TFields::Add(TField* Field) {
  if (Field == nullptr || Field->FFields == this) return;
  if (Field->FFields != nullptr) Field->FFields->Remove(Field);
  FList.push_back(Field);
  FNames.Add(Field->GetFieldName(), Field);
  Field->FFields = this;
  Changed();
}

// Only detaches the field; it is not deleted. A field that is not in this list is ignored, without
// an event.
void TFields::Remove(TField* Field) {
  const auto found = std::find(FList.begin(), FList.end(), Field);
  if (found == FList.end()) return;
  FList.erase(found);
  FNames.Remove(Field);
  Field->FFields = nullptr;
  Changed();
}

// Deletes the fields from last to first. The index is emptied beforehand so that it holds no
// pointer to a deleted field, and each field is unlinked from the list before its destructor runs.
// Sends no event; Clear adds that.
void TFields::DeleteFields() {
  FNames.Clear();
  while (!FList.empty()) {
    TField* field = FList.back();
    FList.pop_back();
    field->FFields = nullptr;
    delete field;
  }
}

void TFields::Clear() {
  DeleteFields();
  Changed();
}

// Passes on only the fields that Root owns; fields with another owner stay in the list but are
// skipped here.
void TFields::GetChildren(const TGetChildProc& Proc, const TComponent* Root) const {
  for (TField* field : FList) {
    if (field->GetOwner() == Root) Proc(field);
  }
}

TField* TFields::GetField(Integer Index) const {
  if (Index < 0 || Index >= GetCount()) throw EListError(SListIndexError, {Index});
  return FList[static_cast<std::size_t>(Index)];
}

// Copies Value's properties into the field at Index; the list keeps its own object and Value does
// not join it.
void TFields::SetField(Integer Index, TField* Value) { GetField(Index)->Assign(Value); }

Integer TFields::IndexOf(const TField* Field) const {
  const auto found = std::find(FList.begin(), FList.end(), Field);
  return found == FList.end() ? -1 : static_cast<Integer>(found - FList.begin());
}

TField* TFields::FindField(std::string_view FieldName) const {
  const auto fieldAt = [this](Integer Index) { return FList[static_cast<std::size_t>(Index)]; };
  return FNames.Find(FieldName, GetCount(), fieldAt, &TField::GetFieldName).value_or(nullptr);
}

TField* TFields::FieldByName(std::string_view FieldName) const {
  TField* field = FindField(FieldName);
  if (field == nullptr) DatabaseErrorFmt(SFieldNotFound, {FieldName}, GetDataSet());
  return field;
}

// The first match in list order wins when several fields share a number; nullptr when none has it.
TField* TFields::FieldByNumber(Integer FieldNo) const {
  for (TField* field : FList)
    if (field->GetFieldNo() == FieldNo) return field;
  return nullptr;
}

// A field already in this list counts as a duplicate even when it is the one being named.
void TFields::CheckFieldName(std::string_view FieldName) const {
  if (FieldName.empty()) DatabaseError(SFieldNameMissing, GetDataSet());
  if (FindField(FieldName) != nullptr)
    DatabaseErrorFmt(SDuplicateFieldName, {FieldName}, GetDataSet());
}

void TFields::CheckFieldNames(std::string_view FieldNames) const {
  std::size_t pos = 0;
  while (pos < FieldNames.size()) {
    const String name = ExtractFieldName(FieldNames, pos);
    // The result is dropped: the call is made for the error it raises on an unknown name.
    if (!name.empty()) FieldByName(name);
  }
}

void TFields::GetFieldNames(TStrings* List) const {
  if (List == nullptr) return;
  TUpdateGuard<TStrings> batch(*List);
  List->Clear();
  for (const TField* field : FList) List->Add(field->GetFieldName());
}

void TFields::SetFieldIndex(TField* Field, Integer Value) {
  const Integer current = IndexOf(Field);
  if (current < 0) return;
  // The field was found, so the count is at least 1 and the upper bound is never below 0.
  Value = std::clamp(Value, Integer{0}, GetCount() - 1);
  if (Value == current) return;
  // Value is the final position, after the removal. With A, B, C, D, moving A to 2 leaves B, C, D
  // and then gives B, C, A, D. A Value of 9 is clamped to 3, which is the end of the shortened
  // list and still a valid place to insert.
  FList.erase(FList.begin() + current);
  FList.insert(FList.begin() + Value, Field);
  Changed();
  // An open dataset shows the new order at once: data links redraw their columns, and a dataset
  // that keeps values by position in the flattened list lays its slots out again.
  if (TDataSet* dataSet = GetDataSet(); dataSet != nullptr && dataSet->GetActive())
    dataSet->DataEvent(deLayoutChange, 0);
}

// Call this once the field has its new name: the old entry is removed by field, so the old name is
// not needed, and the new entry reads GetFieldName.
void TFields::FieldRenamed(TField* Field) {
  FNames.Remove(Field);
  FNames.Add(Field->GetFieldName(), Field);
  Changed();
}

void TFields::Changed() {
  TDataSet* dataSet = GetDataSet();
  // A dataset being destroyed gets no event, since its fields may go one by one at that time.
  if (dataSet != nullptr && !dataSet->GetComponentState().Contains(csDestroying))
    dataSet->DataEvent(deFieldListChange, 0);
}

// --- TFieldList

TFieldList::~TFieldList() = default;

TField* TFieldList::GetField(Integer Index) const { return static_cast<TField*>(GetObject(Index)); }

TField* TFieldList::Find(std::string_view FullName) const {
  return static_cast<TField*>(FindObject(FullName));
}

TField* TFieldList::FieldByName(std::string_view FullName) const {
  return static_cast<TField*>(ObjectByName(FullName));
}

Integer TFieldList::IndexOfField(const TField* Field) const {
  if (Field == nullptr) return -1;
  if (!GetUpdated()) GetCount();  // rebuilds the list, and the positions, when out of date
  const Integer index = Field->FFieldListIndex;
  // A field noted by another list, or by an earlier build of this one, is not at its note.
  // (The list is up to date: its lines are read as they stand.)
  return index >= 0 && index < TStringList::GetCount() && TStringList::GetObject(index) == Field
             ? index
             : -1;
}

// An object that is not a TField casts to nullptr, for which IndexOfField answers -1.
Integer TFieldList::IndexOfObject(const TObject* AObject) const {
  return IndexOfField(dynamic_cast<const TField*>(AObject));
}

// Lists depth first, each parent just before its children. For ID, Addr (an ftADT with City and
// Zip) and Name, the positions are ID 0, Addr 1, City 2, Zip 3 and Name 4. Needs a dataset to be
// set.
void TFieldList::UpdateList() {
  Clear();
  // The lambda receives itself as Self because it cannot refer to itself by name while being
  // initialised.
  const auto addFields = [this](const TFields& Fields, const auto& Self) -> void {
    for (Integer i = 0; i < Fields.GetCount(); ++i) {
      TField* field = Fields.GetField(i);
      field->FFieldListIndex = AddObject(field->GetFullName(), field);
      const TFieldType type = field->GetDataType();
      // A ftDataSet field is listed but not descended into.
      if (type == ftADT || type == ftArray)
        if (const auto* objectField = dynamic_cast<const TObjectField*>(field))
          Self(*objectField->GetFields(), Self);
    }
  };
  addFields(*GetDataSet()->GetFields(), addFields);
}

std::unique_ptr<TFieldList> NewFieldList(TClass ListClass, TDataSet* ADataSet) {
  // This check is what makes the static_cast below valid; a null class is reported as "nil".
  if (ListClass == nullptr || !ListClass->InheritsFrom(TFieldList::StaticClass()))
    throw EInvalidCast(SNotFieldListClass, {ListClass ? ListClass->ClassName() : String("nil")});
  std::unique_ptr<TFieldList> list(static_cast<TFieldList*>(ListClass->Create()));
  list->SetDataSet(ADataSet);
  return list;
}

// --- The field class per type

TClass DefaultFieldClass(TFieldType DataType) {
  switch (DataType) {
    case ftString:
    case ftFixedChar:
      return TStringField::StaticClass();
    case ftWideString:
    case ftFixedWideChar:
      return TWideStringField::StaticClass();
    case ftGuid:
      return TGuidField::StaticClass();
    case ftSmallint:
      return TSmallintField::StaticClass();
    case ftInteger:
      return TIntegerField::StaticClass();
    case ftWord:
      return TWordField::StaticClass();
    case ftAutoInc:
      return TAutoIncField::StaticClass();
    case ftShortint:
      return TShortintField::StaticClass();
    case ftByte:
      return TByteField::StaticClass();
    case ftLongWord:
      return TLongWordField::StaticClass();
    case ftLargeint:
      return TLargeintField::StaticClass();
    case ftBoolean:
      return TBooleanField::StaticClass();
    case ftFloat:
      return TFloatField::StaticClass();
    case ftCurrency:
      return TCurrencyField::StaticClass();
    case ftSingle:
      return TSingleField::StaticClass();
    case ftExtended:
      return TExtendedField::StaticClass();
    case ftBCD:
      return TBCDField::StaticClass();
    case ftFMTBcd:
      return TFMTBCDField::StaticClass();
    case ftDate:
      return TDateField::StaticClass();
    case ftTime:
      return TTimeField::StaticClass();
    case ftDateTime:
      return TDateTimeField::StaticClass();
    case ftTimeStamp:
    case ftOraTimeStamp:
      return TSQLTimeStampField::StaticClass();
    case ftTimeStampOffset:
      return TSQLTimeStampOffsetField::StaticClass();
    case ftBytes:
      return TBytesField::StaticClass();
    case ftVarBytes:
      return TVarBytesField::StaticClass();
    case ftBlob:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob:
      return TBlobField::StaticClass();
    case ftMemo:
    case ftFmtMemo:
    case ftOraClob:
      return TMemoField::StaticClass();
    case ftWideMemo:
      return TWideMemoField::StaticClass();
    case ftGraphic:
      return TGraphicField::StaticClass();
    case ftADT:
      return TADTField::StaticClass();
    case ftArray:
      return TArrayField::StaticClass();
    case ftDataSet:
      return TDataSetField::StaticClass();
    case ftVariant:
      return TVariantField::StaticClass();
    case ftInterface:
      return TInterfaceField::StaticClass();
    case ftIDispatch:
      return TIDispatchField::StaticClass();
    // Types without a field class, ftUnknown among them, give nullptr, so callers must test the
    // result before creating a field.
    default:
      return nullptr;
  }
}

}  // namespace rtl
