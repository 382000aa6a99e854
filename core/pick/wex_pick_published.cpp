// What the pick lists publish, in the order a form file lists them: the layout of their fields
// first, then the dataset's properties and the framework's events. They publish none of the
// data events, nor FieldDefs, StoreDefs, InternalCalcFieldNames, Reversed, Sorted or
// DataSetField: the string list answers for the rows and the layout makes the definitions.
#include "core/data/wex_data_catalogue.h"
#include "core/pick/wex_pick_list.h"
#include "core/pick/wex_pick_text.h"
#include "rtl/typinfo/register.h"

namespace wex {

using namespace rtl;

RTL_PUBLISHED(TWexPickList) {
  using C = TWexPickList;
  P.Property("ListFieldName", &C::GetListFieldName, &C::SetListFieldName)
      .Stored(&C::IsListFieldNameStored);
  P.Property("ListFieldSize", &C::GetListFieldSize, &C::SetListFieldSize).Default(20);
  PublishDataSetProperties(
      P, {"Active", "AutoCalcFields", "DataAssign", "DataFormat", "DataPacket", "DataStorage",
          "DetailFields", "DefaultWidth", "FileName", "Filtered", "IndexFieldNames", "MasterFields",
          "MasterSource", "ObjectView", "ReadOnly"});
  PublishDataSetEvents(P);
}

RTL_PUBLISHED(TWexPickText) {
  using C = TWexPickText;
  P.Property("TextFieldName", &C::GetTextFieldName, &C::SetTextFieldName)
      .Stored(&C::IsTextFieldNameStored);
  P.Property("TextFieldSize", &C::GetTextFieldSize, &C::SetTextFieldSize).Default(80);
}

}  // namespace wex
