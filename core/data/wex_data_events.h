// The events of the virtual dataset: how TWexData asks the application for its rows and tells
// it what changed. The first argument is always the dataset; a reference argument is passed on
// unchanged (it is not reset before the call).
//
//   data->SetOnCountRecords([&](TDataSet*, Integer& Count) { Count = rows.size(); });
//   data->SetOnGetFieldData([&](TDataSet*, Integer Index, TField* Field, Variant& Data) {
//     Data = rows[Index][Field->GetFieldNo() - 1];
//   });
#pragma once

#include "rtl/classes/event.h"
#include "rtl/system/variant.h"

namespace rtl {
class TDataSet;
class TDataSetField;
class TField;
}  // namespace rtl

namespace wex {

// On open and on RefreshDataSet: Count starts at 0 and receives the number of rows.
using TCountRecordsEvent = rtl::TEvent<void(rtl::TDataSet* DataSet, rtl::Integer& Count)>;
// The first time a data field is read from a record buffer, and for key comparisons while
// sorting: Data starts as Null and receives the value of Field in the row at record index Index.
using TGetFieldDataEvent = rtl::TEvent<void(rtl::TDataSet* DataSet, rtl::Integer Index,
                                            rtl::TField* Field, rtl::Variant& Data)>;
// On post, once per assigned data field: store Data (Null for a cleared field). Raising aborts
// the post.
using TSetFieldDataEvent = rtl::TEvent<void(rtl::TDataSet* DataSet, rtl::Integer Index,
                                            rtl::TField* Field, const rtl::Variant& Data)>;
// On post of a new row, before its values: create the row at Index, moving later rows up.
using TInsertRecordEvent = rtl::TEvent<void(rtl::TDataSet* DataSet, rtl::Integer Index)>;
// On delete, and to undo an inserted row whose values were not all written: remove the row at
// Index, moving later rows down.
using TDeleteRecordEvent = rtl::TEvent<void(rtl::TDataSet* DataSet, rtl::Integer Index)>;
// While sorting without key fields: Result starts as Index1 - Index2 and receives a negative
// number, 0 or a positive number.
using TCompareRecordsEvent = rtl::TEvent<void(rtl::TDataSet* DataSet, rtl::Integer Index1,
                                              rtl::Integer Index2, rtl::Integer& Result)>;
// When a nested dataset is made for a dataset field: adjust NestedDataSet.
using TCreateNestedEvent = rtl::TEvent<void(rtl::TDataSet* DataSet, rtl::TDataSet* NestedDataSet,
                                            rtl::TDataSetField* DataSetField)>;

}  // namespace wex
