// The unit WexData: everything an application needs to use the virtual dataset, in one include.
//
//   #include "core/data/wex_data.h"
//
//   wex::TWexData* people = new wex::TWexData(Form);
//   people->GetFieldDefs()->Add("Name", rtl::ftString, 40);
//   people->SetOnCountRecords([&](rtl::TDataSet*, rtl::Integer& Count) { Count = rows.size(); });
//   people->SetOnGetFieldData(
//       [&](rtl::TDataSet*, rtl::Integer Index, rtl::TField*, rtl::Variant& Data) {
//         Data = rows[Index].Name;
//       });
//   people->Open();
//
// TWexCustomData and TWexData (wex_custom_data.h) with their events (wex_data_events.h) and
// their companions: the index list of a sorted dataset (wex_index_list.h), the blob stream (wex_blob_stream.h), the
// data format, data packet and data-assign list that carry rows as text (wex_data_packet.h),
// the unit's messages (messages.h), and the framework's fields, field
// definitions and data sources that every user of a dataset touches.
#pragma once

#include "core/data/messages.h"
#include "core/data/wex_blob_stream.h"
#include "core/data/wex_custom_data.h"
#include "core/data/wex_data_events.h"
#include "core/data/wex_data_packet.h"
#include "core/data/wex_index_list.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
