/*
 * Feeds the designer's property editors from the first selected component. The field-link editor
 * maps the inherited designer's index fields and master fields to the dataset's DetailFields and
 * MasterFields, through a pointer it keeps. The list editors share one GetValues, which has the
 * concrete class fill a list.
 */
#include "design/property_editors.h"

#include "core/list/wex_data_list_data_set.h"
#include "design/component_cast.h"
#include "rtl/classes/string_list.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexDataFieldLinkProperty)
RTL_IMPLEMENT_CLASS(TWexValueListProperty)
RTL_IMPLEMENT_CLASS(TWexIndexFieldNamesProperty)
RTL_IMPLEMENT_CLASS(TWexListPropNameProperty)

// --- TWexDataFieldLinkProperty

TWexDataFieldLinkProperty::~TWexDataFieldLinkProperty() = default;

void TWexDataFieldLinkProperty::Edit() {
  // Taken afresh at each Edit, before the inherited designer runs, so that its reads and writes
  // don't reach a dataset kept from an earlier call.
  FDataSet = &ComponentAs<TWexCustomData>(GetComponent(0));
  Inherited::Edit();
}

TWexCustomData* TWexDataFieldLinkProperty::DataSet() {
  // Covers an accessor called before Edit; afterwards the kept pointer is reused without another
  // cast.
  if (FDataSet == nullptr) FDataSet = &ComponentAs<TWexCustomData>(GetComponent(0));
  return FDataSet;
}

String TWexDataFieldLinkProperty::GetIndexFieldNames() { return DataSet()->GetDetailFields(); }

void TWexDataFieldLinkProperty::SetIndexFieldNames(const String& Value) {
  DataSet()->SetDetailFields(Value);
}

String TWexDataFieldLinkProperty::GetMasterFields() { return DataSet()->GetMasterFields(); }

void TWexDataFieldLinkProperty::SetMasterFields(const String& Value) {
  DataSet()->SetMasterFields(Value);
}

// --- TWexValueListProperty

TWexValueListProperty::~TWexValueListProperty() = default;

TPropertyAttributes TWexValueListProperty::GetAttributes() {
  return {paValueList, paMultiSelect, paSortList};
}

void TWexValueListProperty::GetValues(const TGetStrProc& Proc) {
  // The list lives only for this call; an empty one means Proc isn't called at all.
  TStringList values;
  GetValueList(&values);
  for (Integer i = 0; i < values.GetCount(); ++i) Proc(values.Get(i));
}

// --- The value lists

TWexIndexFieldNamesProperty::~TWexIndexFieldNamesProperty() = default;

void TWexIndexFieldNamesProperty::GetValueList(TStrings* List) {
  ComponentAs<TDataSet>(GetComponent(0)).GetFieldNames(*List);
}

TWexListPropNameProperty::~TWexListPropNameProperty() = default;

void TWexListPropNameProperty::GetValueList(TStrings* List) {
  ComponentAs<TWexCustomDataList>(GetComponent(0)).GetListPropNames(List);
}

}  // namespace wex
