#include "core/list/wex_string_list_provider.h"

#include "core/list/wex_provider_publishing_internal.h"
#include "rtl/classes/string_list.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexStringListProvider)
RTL_REGISTER_CLASS(TWexStringListProvider);
RTL_PUBLISHED(TWexStringListProvider) { PublishLineOptions(P, false, false); }

TWexStringListProvider::~TWexStringListProvider() = default;

TStrings* TWexStringListProvider::GetStrings() const { return InstanceAs<TStrings>(); }

TClass TWexStringListProvider::GetDataClass() const { return TStrings::StaticClass(); }

Integer TWexStringListProvider::GetItemCount() const {
  const TStrings* lines = GetStrings();
  return lines ? lines->GetCount() : 0;
}

TObject* TWexStringListProvider::GetItemValue(Integer Index) const {
  const TStrings* lines = GetStrings();
  return lines ? lines->GetObject(Index) : nullptr;
}

bool TWexStringListProvider::GetOwnsObjects() const { return LinesOwnObjects<TStringList>(); }

bool TWexStringListProvider::IsOwnsObjectsStored() const {
  return IsLinesOwnObjectsStored<TStringList>();
}

void TWexStringListProvider::AddFieldDefs(TFieldDefs* FieldDefs) {
  TWexCommonListProvider::AddFieldDefs(FieldDefs);
  AddLineFieldDefs(FieldDefs, ftString, false);
}

void TWexStringListProvider::GetFieldData(Integer Index, TField* Field, Variant& Data) {
  if (!ReadLineCell(GetStrings(), Index, Field, Data, false))
    TWexCommonListProvider::GetFieldData(Index, Field, Data);
}

void TWexStringListProvider::SetFieldData(Integer Index, TField* Field, const Variant& Data) {
  if (!WriteLineCell(GetStrings(), Index, Field, Data, false))
    TWexCommonListProvider::SetFieldData(Index, Field, Data);
}

void TWexStringListProvider::InsertItem(Integer Index) { InsertLine(GetStrings(), Index); }

void TWexStringListProvider::DeleteItem(Integer Index) {
  DeleteLine<TStrings, TStringList>(GetStrings(), Index);
}

RTL_IMPLEMENT_CLASS(TWexValuesListProvider)
RTL_REGISTER_CLASS(TWexValuesListProvider);
RTL_PUBLISHED(TWexValuesListProvider) { PublishLineOptions(P, true, false); }

TWexValuesListProvider::~TWexValuesListProvider() = default;

String TWexValuesListProvider::DefaultItemFieldName() const { return "_Name"; }

void TWexValuesListProvider::AddFieldDefs(TFieldDefs* FieldDefs) {
  TWexCommonListProvider::AddFieldDefs(FieldDefs);
  AddLineFieldDefs(FieldDefs, ftString, true);
}

void TWexValuesListProvider::GetFieldData(Integer Index, TField* Field, Variant& Data) {
  if (!ReadLineCell(GetStrings(), Index, Field, Data, true))
    TWexCommonListProvider::GetFieldData(Index, Field, Data);
}

void TWexValuesListProvider::SetFieldData(Integer Index, TField* Field, const Variant& Data) {
  if (!WriteLineCell(GetStrings(), Index, Field, Data, true))
    TWexCommonListProvider::SetFieldData(Index, Field, Data);
}

}  // namespace wex
