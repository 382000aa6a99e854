/*
 * Builds a field's value out of child fields. Reading, clearing and the Null test loop over the
 * list that the virtual GetFields returns, so the structure and array fields share one
 * implementation. The dataset field overrides GetFields to return the fields of a nested dataset,
 * which it creates on first use, and it carries no value itself. The nested dataset reports back
 * when it is attached or released, and that keeps the pointer here current.
 */
#include "rtl/db/object_fields.h"

#include <algorithm>

#include "rtl/db/dataset.h"
#include "rtl/db/db_error.h"
#include "rtl/db/fields.h"
#include "rtl/db/messages.h"
#include "rtl/typinfo/register.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TObjectField)
RTL_IMPLEMENT_CLASS(TADTField)
RTL_IMPLEMENT_CLASS(TArrayField)
RTL_IMPLEMENT_CLASS(TDataSetField)

// --- TObjectField

TObjectField::TObjectField(TComponent* AOwner, TFieldType DataType)
    : TField(AOwner), FFields(std::make_unique<TFields>(nullptr, this)) {
  SetDataType(DataType);
}

TObjectField::~TObjectField() = default;

TFields* TObjectField::GetFields() const { return FFields.get(); }

void TObjectField::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  GetFields()->GetChildren(Proc, Root);
}

Integer TObjectField::GetFieldCount() const { return GetFields()->GetCount(); }

// With no children the loop finds nothing set, so the field is Null.
bool TObjectField::GetIsNull() const {
  const TFields& fields = *GetFields();
  for (Integer i = 0; i < fields.GetCount(); ++i)
    if (!fields.GetField(i)->GetIsNull()) return false;
  return true;
}

void TObjectField::Clear() {
  const TFields& fields = *GetFields();
  for (Integer i = 0; i < fields.GetCount(); ++i) fields.GetField(i)->Clear();
}

Variant TObjectField::GetAsVariant() const {
  const TFields& fields = *GetFields();
  Variant values = VarArrayCreate(0, fields.GetCount() - 1, varVariant);
  for (Integer i = 0; i < fields.GetCount(); ++i)
    VarArrayPut(values, fields.GetField(i)->GetAsVariant(), i);
  return values;
}

// Each child converts its own element, so a child that is itself a structure takes a nested array.
void TObjectField::SetAsVariant(const Variant& Value) {
  if (VarIsNull(Value) || VarIsEmpty(Value)) {
    Clear();
    return;
  }
  if (!VarIsArray(Value)) RaiseValueError(VarToStr(Value));
  const TFields& fields = *GetFields();
  const Integer low = VarArrayLowBound(Value, 1);
  // The array need not start at 0. With bounds 1 to 3 and two children, low is 1 and count is
  // min(2, 3) = 2, so elements 1 and 2 go to children 0 and 1. Children past the end of a shorter
  // array keep their values.
  const Integer count = std::min(fields.GetCount(), VarArrayHighBound(Value, 1) - low + 1);
  for (Integer i = 0; i < count; ++i) fields.GetField(i)->SetAsVariant(VarArrayGet(Value, low + i));
}

String TObjectField::GetAsString() const { return GetClassDesc(); }

String TObjectField::TypeText(bool) const { return GetClassDesc(); }

TADTField::TADTField(TComponent* AOwner) : TObjectField(AOwner, ftADT) {}
TADTField::~TADTField() = default;

TArrayField::TArrayField(TComponent* AOwner) : TObjectField(AOwner, ftArray) {}
TArrayField::~TArrayField() = default;

void TArrayField::CheckTypeSize(Integer Value) const {
  if (Value < 0) DatabaseErrorFmt(SInvalidFieldSize, {Value, GetDisplayName()});
}

// --- TDataSetField

TDataSetField::TDataSetField(TComponent* AOwner) : TObjectField(AOwner, ftDataSet) {}

TDataSetField::~TDataSetField() {
  // The nested dataset calls back (AssignNestedDataSet) while it goes; it must find this field
  // whole, so it goes first.
  Destroying();
  // This deletes a nested dataset the field owns. One still set afterwards belongs to another
  // owner and is only detached.
  DestroyComponents();
  if (FNestedDataSet != nullptr) FNestedDataSet->SetDataSetField(nullptr);
}

TDataSet* TDataSetField::GetNestedDataSet() const {
  TDataSet* dataSet = GetDataSet();
  // FNestedDataSet is mutable so that this const getter can create the dataset on demand.
  if (FNestedDataSet == nullptr && dataSet != nullptr &&
      !dataSet->GetComponentState().Contains(csReading))
    FNestedDataSet = dataSet->CreateNestedDataSet(const_cast<TDataSetField*>(this));
  return FNestedDataSet;
}

// Even GetFieldCount or GetChildren can therefore create the nested dataset, as both go through
// this override.
TFields* TDataSetField::GetFields() const {
  TDataSet* nested = GetNestedDataSet();
  return nested != nullptr ? nested->GetFields() : Inherited::GetFields();
}

void TDataSetField::AssignNestedDataSet(TDataSet* Value) { FNestedDataSet = Value; }

// The comparison keeps a late release by a former dataset from dropping its successor.
void TDataSetField::ReleaseNestedDataSet(const TDataSet* DataSet) {
  if (FNestedDataSet == DataSet) FNestedDataSet = nullptr;
}

Variant TDataSetField::GetAsVariant() const { return Null(); }

void TDataSetField::SetAsVariant(const Variant& Value) {
  if (!VarIsNull(Value) && !VarIsEmpty(Value)) RaiseValueError(VarToStr(Value));
}

RTL_PUBLISHED(TArrayField) {
  P.Property("Size", &TArrayField::GetSize, &TArrayField::SetSize).Default(0);
}

RTL_REGISTER_CLASS(TADTField);
RTL_REGISTER_CLASS(TArrayField);
RTL_REGISTER_CLASS(TDataSetField);

}  // namespace rtl
