// What the pick lists publish, in the order a form file lists them: the layout of their fields
// first, then the dataset's properties and the framework's events. They publish none of the
// data events, nor FieldDefs, StoreDefs, InternalCalcFieldNames, Reversed, Sorted or
// DataSetField: the string list answers for the rows and the layout makes the definitions.
#include "core/data/wex_data_assign.h"
#include "core/data/wex_data_packet.h"
#include "core/pick/wex_pick_list.h"
#include "core/pick/wex_pick_text.h"
#include "rtl/typinfo/register.h"

namespace wex {

RTL_PUBLISHED(TWexPickList) {
  using C = TWexPickList;
  P.Property("ListFieldName", &C::GetListFieldName, &C::SetListFieldName)
      .Stored(&C::IsListFieldNameStored);
  P.Property("ListFieldSize", &C::GetListFieldSize, &C::SetListFieldSize).Default(20);
  P.Property("Active", &C::GetActive, &C::SetActive).Default(false);
  P.Property("AutoCalcFields", &C::GetAutoCalcFields, &C::SetAutoCalcFields).Default(true);
  P.Property("DataAssign", &C::GetDataAssign, &C::SetDataAssign).Stored(&C::IsDataAssignStored);
  P.Property("DataFormat", &C::GetDataFormat, &C::SetDataFormat);
  P.Property("DataPacket", &C::GetDataPacket, &C::SetDataPacket).Stored(&C::IsDataPacketStored);
  P.Property("DataStorage", &C::GetDataStorage, &C::SetDataStorage).Default(dsStrings);
  P.Property("DetailFields", &C::GetDetailFields, &C::SetDetailFields)
      .Stored(&C::IsDetailFieldsStored);
  P.Property("DefaultWidth", &C::GetDefaultWidth, &C::SetDefaultWidth).Default(30);
  P.Property("FileName", &C::GetFileName, &C::SetFileName);
  P.Property("Filtered", &C::GetFiltered, &C::SetFiltered).Default(false);
  P.Property("IndexFieldNames", &C::GetIndexFieldNames, &C::SetIndexFieldNames);
  P.Property("MasterFields", &C::GetMasterFields, &C::SetMasterFields);
  P.Property("MasterSource", &C::GetMasterSource, &C::SetMasterSource);
  P.Property("ObjectView", &C::GetObjectView, &C::SetObjectView).Default(true);
  P.Property("ReadOnly", &C::GetReadOnly, &C::SetReadOnly).Default(false);

  P.Property("AfterCancel", &C::GetAfterCancel, &C::SetAfterCancel);
  P.Property("AfterClose", &C::GetAfterClose, &C::SetAfterClose);
  P.Property("AfterDelete", &C::GetAfterDelete, &C::SetAfterDelete);
  P.Property("AfterEdit", &C::GetAfterEdit, &C::SetAfterEdit);
  P.Property("AfterInsert", &C::GetAfterInsert, &C::SetAfterInsert);
  P.Property("AfterOpen", &C::GetAfterOpen, &C::SetAfterOpen);
  P.Property("AfterPost", &C::GetAfterPost, &C::SetAfterPost);
  P.Property("AfterRefresh", &C::GetAfterRefresh, &C::SetAfterRefresh);
  P.Property("AfterScroll", &C::GetAfterScroll, &C::SetAfterScroll);
  P.Property("BeforeCancel", &C::GetBeforeCancel, &C::SetBeforeCancel);
  P.Property("BeforeClose", &C::GetBeforeClose, &C::SetBeforeClose);
  P.Property("BeforeDelete", &C::GetBeforeDelete, &C::SetBeforeDelete);
  P.Property("BeforeEdit", &C::GetBeforeEdit, &C::SetBeforeEdit);
  P.Property("BeforeInsert", &C::GetBeforeInsert, &C::SetBeforeInsert);
  P.Property("BeforeOpen", &C::GetBeforeOpen, &C::SetBeforeOpen);
  P.Property("BeforePost", &C::GetBeforePost, &C::SetBeforePost);
  P.Property("BeforeRefresh", &C::GetBeforeRefresh, &C::SetBeforeRefresh);
  P.Property("BeforeScroll", &C::GetBeforeScroll, &C::SetBeforeScroll);
  P.Property("OnCalcFields", &C::GetOnCalcFields, &C::SetOnCalcFields);
  P.Property("OnDeleteError", &C::GetOnDeleteError, &C::SetOnDeleteError);
  P.Property("OnEditError", &C::GetOnEditError, &C::SetOnEditError);
  P.Property("OnFilterRecord", &C::GetOnFilterRecord, &C::SetOnFilterRecord);
  P.Property("OnNewRecord", &C::GetOnNewRecord, &C::SetOnNewRecord);
  P.Property("OnPostError", &C::GetOnPostError, &C::SetOnPostError);
}

RTL_PUBLISHED(TWexPickText) {
  using C = TWexPickText;
  P.Property("TextFieldName", &C::GetTextFieldName, &C::SetTextFieldName)
      .Stored(&C::IsTextFieldNameStored);
  P.Property("TextFieldSize", &C::GetTextFieldSize, &C::SetTextFieldSize).Default(80);
}

}  // namespace wex
