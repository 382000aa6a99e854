/*
 * Shows a dataset's fields or field definitions as rows through four providers that name the
 * container and row classes and leave most of the work to their base providers. The typed getters
 * narrow the provider's instance, and their callers here test for null before using the result.
 * Both flattened-list providers drop writes to the item field and refuse new or removed lines.
 * Changes to definitions first pass the closed-dataset check and only then reach the base class,
 * so a refused change has altered nothing.
 */
#include "core/list/wex_field_providers.h"

#include "core/list/wex_provider_publishing_internal.h"
#include "rtl/db/dataset.h"
#include "rtl/db/db_error.h"
#include "rtl/db/field.h"
#include "rtl/db/messages.h"

namespace wex {

using namespace rtl;

namespace {

// The definitions of an open dataset describe its fields: they change only while it is closed,
// and raise the dataset's open-dataset error otherwise.
void CheckDefsInactive(TDataSet* DataSet) {
  // Definitions that belong to no dataset pass, as there is no open dataset they could contradict.
  if (DataSet != nullptr && DataSet->GetActive()) DatabaseError(SDataSetOpen, DataSet);
}

// The name is looked up first because the item field is not defined in the pivot layout; in that
// case there is nothing to mark and the call does nothing.
void MakeReadOnly(TFieldDefs* FieldDefs, const String& Name) {
  if (FieldDefs->IndexOf(Name) >= 0) FieldDefs->Find(Name)->SetAttributes({faReadonly});
}

}  // namespace

// --- TWexFieldListProvider

RTL_IMPLEMENT_CLASS(TWexFieldListProvider)
RTL_REGISTER_CLASS(TWexFieldListProvider);
RTL_PUBLISHED(TWexFieldListProvider) { PublishLineOptions(P, false, true); }

TWexFieldListProvider::~TWexFieldListProvider() = default;

TFieldList* TWexFieldListProvider::GetFieldList() const { return InstanceAs<TFieldList>(); }

TClass TWexFieldListProvider::GetDataClass() const { return TFieldList::StaticClass(); }

TClass TWexFieldListProvider::GetItemClass() const { return TField::StaticClass(); }

void TWexFieldListProvider::AddFieldDefs(TFieldDefs* FieldDefs) {
  // The base call has to come first: it adds the item field's definition, which MakeReadOnly then
  // looks up by name. In the reverse order the lookup would miss it and the field would stay
  // writable.
  TWexStringListProvider::AddFieldDefs(FieldDefs);
  MakeReadOnly(FieldDefs, GetItemFieldName());
}

void TWexFieldListProvider::SetFieldData(Integer Index, TField* Field, const Variant& Data) {
  // A write to the item field is dropped without an error, so a caller that reaches the provider
  // directly cannot rename a line either.
  if (!IsItemField(Field)) TWexStringListProvider::SetFieldData(Index, Field, Data);
}

// Abort leaves by exception, so the base class's insertion into the string list is never reached.
void TWexFieldListProvider::InsertItem(Integer) { Abort(); }

void TWexFieldListProvider::DeleteItem(Integer) { Abort(); }

// --- TWexFieldDefListProvider

RTL_IMPLEMENT_CLASS(TWexFieldDefListProvider)
RTL_REGISTER_CLASS(TWexFieldDefListProvider);
RTL_PUBLISHED(TWexFieldDefListProvider) { PublishLineOptions(P, false, true); }

TWexFieldDefListProvider::~TWexFieldDefListProvider() = default;

TFieldDefList* TWexFieldDefListProvider::GetFieldDefList() const {
  return InstanceAs<TFieldDefList>();
}

TClass TWexFieldDefListProvider::GetDataClass() const { return TFieldDefList::StaticClass(); }

TClass TWexFieldDefListProvider::GetItemClass() const { return TFieldDef::StaticClass(); }

void TWexFieldDefListProvider::AddFieldDefs(TFieldDefs* FieldDefs) {
  TWexStringListProvider::AddFieldDefs(FieldDefs);
  MakeReadOnly(FieldDefs, GetItemFieldName());
}

void TWexFieldDefListProvider::SetFieldData(Integer Index, TField* Field, const Variant& Data) {
  // This test precedes the open-dataset check, so writing the item field is quietly ignored even
  // while the dataset is open, whereas writing another field then raises.
  if (IsItemField(Field)) return;
  if (const TFieldDefList* list = GetFieldDefList()) CheckDefsInactive(list->GetDataSet());
  TWexStringListProvider::SetFieldData(Index, Field, Data);
}

void TWexFieldDefListProvider::InsertItem(Integer) { Abort(); }

void TWexFieldDefListProvider::DeleteItem(Integer) { Abort(); }

// --- TWexFieldsProvider

RTL_IMPLEMENT_CLASS(TWexFieldsProvider)
RTL_REGISTER_CLASS(TWexFieldsProvider);
RTL_PUBLISHED(TWexFieldsProvider) { PublishProviderOptions(P); }

TWexFieldsProvider::~TWexFieldsProvider() = default;

TFields* TWexFieldsProvider::GetFields() const { return InstanceAs<TFields>(); }

TClass TWexFieldsProvider::GetDataClass() const { return TFields::StaticClass(); }

TClass TWexFieldsProvider::GetItemClass() const { return TField::StaticClass(); }

// Without a TFields instance the provider counts zero rows instead of failing.
Integer TWexFieldsProvider::GetItemCount() const {
  const TFields* fields = GetFields();
  return fields ? fields->GetCount() : 0;
}

TObject* TWexFieldsProvider::GetItemValue(Integer Index) const {
  const TFields* fields = GetFields();
  // Only a missing container gives null here; the index is handed on to GetField as it came.
  return fields ? fields->GetField(Index) : nullptr;
}

// --- TWexFieldDefsProvider

RTL_IMPLEMENT_CLASS(TWexFieldDefsProvider)
RTL_REGISTER_CLASS(TWexFieldDefsProvider);
RTL_PUBLISHED(TWexFieldDefsProvider) { PublishProviderOptions(P); }

TWexFieldDefsProvider::~TWexFieldDefsProvider() = default;

TFieldDefs* TWexFieldDefsProvider::GetFieldDefs() const { return InstanceAs<TFieldDefs>(); }

TClass TWexFieldDefsProvider::GetDataClass() const { return TFieldDefs::StaticClass(); }

TClass TWexFieldDefsProvider::GetItemClass() const { return TFieldDef::StaticClass(); }

void TWexFieldDefsProvider::SetFieldData(Integer Index, TField* Field, const Variant& Data) {
  // Unlike the flattened list, no field is exempt: each write needs the dataset closed.
  if (const TFieldDefs* defs = GetFieldDefs()) CheckDefsInactive(defs->GetDataSet());
  TWexCollectionProvider::SetFieldData(Index, Field, Data);
}

void TWexFieldDefsProvider::InsertItem(Integer Index) {
  // The check must stay ahead of the base call, or the definition would already be inserted when
  // the error is raised.
  if (const TFieldDefs* defs = GetFieldDefs()) CheckDefsInactive(defs->GetDataSet());
  TWexCollectionProvider::InsertItem(Index);
}

void TWexFieldDefsProvider::DeleteItem(Integer Index) {
  if (const TFieldDefs* defs = GetFieldDefs()) CheckDefsInactive(defs->GetDataSet());
  TWexCollectionProvider::DeleteItem(Index);
}

}  // namespace wex
