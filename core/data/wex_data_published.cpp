// What TWexData publishes: after the component's Name and Tag, 52 properties in the order a form
// file lists them, each with its default or its stored rule. The accessors are TWexCustomData's
// and the framework's; publishing adds no behaviour.
#include "core/data/wex_custom_data.h"
#include "core/data/wex_data_assign.h"
#include "core/data/wex_data_packet.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/object_fields.h"
#include "rtl/typinfo/register.h"

namespace wex {

// Binds property names to the dataset's getters and setters, so that a value set by name runs the
// same checks and side effects as one set in code. Some entries depend on others: StoreDefs
// decides whether FieldDefs is stored, and IndexFieldNames can switch Sorted. The data operation
// events stand in for storage: rows are counted, fetched and changed through their handlers, and
// the packet operations test which of these are assigned.
RTL_PUBLISHED(TWexData) {
  using C = TWexData;
  P.Property("Active", &C::GetActive, &C::SetActive).Default(false);
  P.Property("AutoCalcFields", &C::GetAutoCalcFields, &C::SetAutoCalcFields).Default(true);
  P.Property("DataAssign", &C::GetDataAssign, &C::SetDataAssign).Stored(&C::IsDataAssignStored);
  // The setter copies the settings into the dataset's own object, so the source stays the
  // caller's.
  P.Property("DataFormat", &C::GetDataFormat, &C::SetDataFormat);
  // Stored only while it has lines. It comes before DataStorage, which works because the packet
  // accepts either form of its lines without knowing that choice.
  P.Property("DataPacket", &C::GetDataPacket, &C::SetDataPacket).Stored(&C::IsDataPacketStored);
  P.Property("DataStorage", &C::GetDataStorage, &C::SetDataStorage).Default(dsStrings);
  P.Property("DataSetField", &C::GetDataSetField, &C::SetDataSetField);
  P.Property("DetailFields", &C::GetDetailFields, &C::SetDetailFields)
      .Stored(&C::IsDetailFieldsStored);
  P.Property("DefaultWidth", &C::GetDefaultWidth, &C::SetDefaultWidth).Default(30);
  P.Property("FieldDefs", &C::GetFieldDefs, &C::SetFieldDefs).Stored(&C::GetStoreDefs);
  P.Property("FileName", &C::GetFileName, &C::SetFileName);
  P.Property("Filtered", &C::GetFiltered, &C::SetFiltered).Default(false);
  // Reads back from the resolved fields: "Name ASC;Age DESC" returns as "Name;Age DESC". Unless
  // the dataset is both active and sorted, a new non-empty value also turns Sorted on and an empty
  // one turns it off.
  P.Property("IndexFieldNames", &C::GetIndexFieldNames, &C::SetIndexFieldNames);
  P.Property("InternalCalcFieldNames", &C::GetInternalCalcFieldNames, &C::SetInternalCalcFieldNames)
      .Stored(&C::IsInternalCalcFieldNamesStored);
  P.Property("MasterFields", &C::GetMasterFields, &C::SetMasterFields);
  P.Property("MasterSource", &C::GetMasterSource, &C::SetMasterSource);
  P.Property("ObjectView", &C::GetObjectView, &C::SetObjectView).Default(true);
  P.Property("ReadOnly", &C::GetReadOnly, &C::SetReadOnly).Default(false);
  // Negates the final comparison result, after any DESC of a single key, so a descending key under
  // Reversed comes out ascending.
  P.Property("Reversed", &C::GetReversed, &C::SetReversed).Default(false);
  P.Property("Sorted", &C::GetSorted, &C::SetSorted).Default(false);
  P.Property("StoreDefs", &C::GetStoreDefs, &C::SetStoreDefs).Default(false);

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
  // Raised only when no index fields are resolved. The result starts as Index1 - Index2, so for
  // rows 2 and 5 an untouched -3 keeps row order.
  P.Property("OnCompareRecords", &C::GetOnCompareRecords, &C::SetOnCompareRecords);
  // Reading rows needs this and OnGetFieldData; storing them also needs OnSetFieldData,
  // OnInsertRecord and OnDeleteRecord.
  P.Property("OnCountRecords", &C::GetOnCountRecords, &C::SetOnCountRecords);
  P.Property("OnCreateNested", &C::GetOnCreateNested, &C::SetOnCreateNested);
  P.Property("OnDeleteError", &C::GetOnDeleteError, &C::SetOnDeleteError);
  P.Property("OnDeleteRecord", &C::GetOnDeleteRecord, &C::SetOnDeleteRecord);
  P.Property("OnEditError", &C::GetOnEditError, &C::SetOnEditError);
  P.Property("OnFilterRecord", &C::GetOnFilterRecord, &C::SetOnFilterRecord);
  // A data field's answer is cached in the record buffer, an unassigned one as Null, but sorting
  // asks again for each comparison, so a slow handler slows sorting.
  P.Property("OnGetFieldData", &C::GetOnGetFieldData, &C::SetOnGetFieldData);
  P.Property("OnInsertRecord", &C::GetOnInsertRecord, &C::SetOnInsertRecord);
  P.Property("OnNewRecord", &C::GetOnNewRecord, &C::SetOnNewRecord);
  P.Property("OnPostError", &C::GetOnPostError, &C::SetOnPostError);
  // Assigning a field while editing does not raise this: SetFieldData only fills the buffer's slot
  // and lists the field as modified.
  P.Property("OnSetFieldData", &C::GetOnSetFieldData, &C::SetOnSetFieldData);
}

}  // namespace wex
