#include "core/list/wex_wide_string_list_provider.h"

#include "core/list/wex_provider_publishing_internal.h"
#include "rtl/classes/string_list.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexWideStringListProvider)
RTL_REGISTER_CLASS(TWexWideStringListProvider);
RTL_PUBLISHED(TWexWideStringListProvider) { PublishLineOptions(P, false, false); }

TWexWideStringListProvider::~TWexWideStringListProvider() = default;

TWideStrings* TWexWideStringListProvider::GetStrings() const { return InstanceAs<TWideStrings>(); }

TClass TWexWideStringListProvider::GetDataClass() const { return TWideStrings::StaticClass(); }

Integer TWexWideStringListProvider::GetItemCount() const {
  const TWideStrings* lines = GetStrings();
  return lines ? lines->GetCount() : 0;
}

TObject* TWexWideStringListProvider::GetItemValue(Integer Index) const {
  const TWideStrings* lines = GetStrings();
  return lines ? lines->GetObject(Index) : nullptr;
}

bool TWexWideStringListProvider::GetOwnsObjects() const {
  return LinesOwnObjects<TWideStringList>();
}

bool TWexWideStringListProvider::IsOwnsObjectsStored() const {
  return IsLinesOwnObjectsStored<TWideStringList>();
}

void TWexWideStringListProvider::AddFieldDefs(TFieldDefs* FieldDefs) {
  TWexCommonListProvider::AddFieldDefs(FieldDefs);
  AddLineFieldDefs(FieldDefs, ftWideString, false);
}

void TWexWideStringListProvider::GetFieldData(Integer Index, TField* Field, Variant& Data) {
  if (!ReadLineCell(GetStrings(), Index, Field, Data, false))
    TWexCommonListProvider::GetFieldData(Index, Field, Data);
}

void TWexWideStringListProvider::SetFieldData(Integer Index, TField* Field, const Variant& Data) {
  if (!WriteLineCell(GetStrings(), Index, Field, Data, false))
    TWexCommonListProvider::SetFieldData(Index, Field, Data);
}

void TWexWideStringListProvider::InsertItem(Integer Index) { InsertLine(GetStrings(), Index); }

void TWexWideStringListProvider::DeleteItem(Integer Index) {
  DeleteLine<TWideStrings, TWideStringList>(GetStrings(), Index);
}

RTL_IMPLEMENT_CLASS(TWexWideValuesListProvider)
RTL_REGISTER_CLASS(TWexWideValuesListProvider);
RTL_PUBLISHED(TWexWideValuesListProvider) { PublishLineOptions(P, true, false); }

TWexWideValuesListProvider::~TWexWideValuesListProvider() = default;

String TWexWideValuesListProvider::DefaultItemFieldName() const { return "_Name"; }

void TWexWideValuesListProvider::AddFieldDefs(TFieldDefs* FieldDefs) {
  TWexCommonListProvider::AddFieldDefs(FieldDefs);
  AddLineFieldDefs(FieldDefs, ftWideString, true);
}

void TWexWideValuesListProvider::GetFieldData(Integer Index, TField* Field, Variant& Data) {
  if (!ReadLineCell(GetStrings(), Index, Field, Data, true))
    TWexCommonListProvider::GetFieldData(Index, Field, Data);
}

void TWexWideValuesListProvider::SetFieldData(Integer Index, TField* Field, const Variant& Data) {
  if (!WriteLineCell(GetStrings(), Index, Field, Data, true))
    TWexCommonListProvider::SetFieldData(Index, Field, Data);
}

}  // namespace wex
