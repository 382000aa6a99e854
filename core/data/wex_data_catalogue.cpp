// The catalogue of publishable dataset properties: each entry publishes one property of
// TWexCustomData or of the framework with its accessors, its default and its stored rule.
#include "core/data/wex_data_catalogue.h"

#include "core/data/messages.h"
#include "core/data/wex_data_packet.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/object_fields.h"

namespace wex {

using namespace rtl;

namespace {

using C = TWexCustomData;
using TPublish = void (*)(TPublisher<C>& P, std::string_view Name);

// A property stored whatever it holds: an object, a reference, a text, an event.
template <auto Read, auto Write>
void Plain(TPublisher<C>& P, std::string_view Name) {
  // Read and Write are template arguments rather than parameters, so each accessor pair makes a
  // separate function of the one TPublish signature, and the table can hold its bare address.
  P.Property(Name, Read, Write);
}

// An ordinal property, not stored while it holds Value.
template <auto Read, auto Write, auto Value>
void WithDefault(TPublisher<C>& P, std::string_view Name) {
  // A property at Value is left out of the form file, so a loaded component keeps what its
  // constructor gave it. Value must therefore equal that starting state: DefaultWidth is omitted
  // at 30, and with a constructor that starts elsewhere a saved 30 would be lost.
  P.Property(Name, Read, Write).Default(Value);
}

// A property stored while IsStored answers true.
template <auto Read, auto Write, auto IsStored>
void StoredWhen(TPublisher<C>& P, std::string_view Name) {
  // IsStored is a member of the dataset, so the answer depends on the instance being saved.
  // FieldDefs passes GetStoreDefs here, which makes the StoreDefs property the switch for saving
  // the definitions.
  P.Property(Name, Read, Write).Stored(IsStored);
}

// One row of the table. Name views a string literal and so stays valid for the whole run; Publish
// is called without a null check, so a row needs both.
struct TEntry {
  std::string_view Name;
  TPublish Publish;
};

// Names must be unique, because the lookup stops at the first match and a later duplicate would
// never be reached. The order of rows has no effect on the form file: members are published in the
// order the class's list or the event merge asks for them.
const TEntry Catalogue[] = {
    {"Active", WithDefault<&C::GetActive, &C::SetActive, false>},
    {"AutoCalcFields", WithDefault<&C::GetAutoCalcFields, &C::SetAutoCalcFields, true>},
    {"DataAssign", StoredWhen<&C::GetDataAssign, &C::SetDataAssign, &C::IsDataAssignStored>},
    {"DataFormat", Plain<&C::GetDataFormat, &C::SetDataFormat>},
    {"DataPacket", StoredWhen<&C::GetDataPacket, &C::SetDataPacket, &C::IsDataPacketStored>},
    {"DataStorage", WithDefault<&C::GetDataStorage, &C::SetDataStorage, dsStrings>},
    {"DataSetField", Plain<&C::GetDataSetField, &C::SetDataSetField>},
    {"DetailFields",
     StoredWhen<&C::GetDetailFields, &C::SetDetailFields, &C::IsDetailFieldsStored>},
    {"DefaultWidth", WithDefault<&C::GetDefaultWidth, &C::SetDefaultWidth, 30>},
    {"FieldDefs", StoredWhen<&C::GetFieldDefs, &C::SetFieldDefs, &C::GetStoreDefs>},
    {"FileName", Plain<&C::GetFileName, &C::SetFileName>},
    {"Filtered", WithDefault<&C::GetFiltered, &C::SetFiltered, false>},
    {"IndexFieldNames", Plain<&C::GetIndexFieldNames, &C::SetIndexFieldNames>},
    {"InternalCalcFieldNames",
     StoredWhen<&C::GetInternalCalcFieldNames, &C::SetInternalCalcFieldNames,
                &C::IsInternalCalcFieldNamesStored>},
    {"MasterFields", Plain<&C::GetMasterFields, &C::SetMasterFields>},
    {"MasterSource", Plain<&C::GetMasterSource, &C::SetMasterSource>},
    {"ObjectView", WithDefault<&C::GetObjectView, &C::SetObjectView, true>},
    {"ReadOnly", WithDefault<&C::GetReadOnly, &C::SetReadOnly, false>},
    {"Reversed", WithDefault<&C::GetReversed, &C::SetReversed, false>},
    {"Sorted", WithDefault<&C::GetSorted, &C::SetSorted, false>},
    {"StoreDefs", WithDefault<&C::GetStoreDefs, &C::SetStoreDefs, false>},

    // The framework's events.
    {"AfterCancel", Plain<&C::GetAfterCancel, &C::SetAfterCancel>},
    {"AfterClose", Plain<&C::GetAfterClose, &C::SetAfterClose>},
    {"AfterDelete", Plain<&C::GetAfterDelete, &C::SetAfterDelete>},
    {"AfterEdit", Plain<&C::GetAfterEdit, &C::SetAfterEdit>},
    {"AfterInsert", Plain<&C::GetAfterInsert, &C::SetAfterInsert>},
    {"AfterOpen", Plain<&C::GetAfterOpen, &C::SetAfterOpen>},
    {"AfterPost", Plain<&C::GetAfterPost, &C::SetAfterPost>},
    {"AfterRefresh", Plain<&C::GetAfterRefresh, &C::SetAfterRefresh>},
    {"AfterScroll", Plain<&C::GetAfterScroll, &C::SetAfterScroll>},
    {"BeforeCancel", Plain<&C::GetBeforeCancel, &C::SetBeforeCancel>},
    {"BeforeClose", Plain<&C::GetBeforeClose, &C::SetBeforeClose>},
    {"BeforeDelete", Plain<&C::GetBeforeDelete, &C::SetBeforeDelete>},
    {"BeforeEdit", Plain<&C::GetBeforeEdit, &C::SetBeforeEdit>},
    {"BeforeInsert", Plain<&C::GetBeforeInsert, &C::SetBeforeInsert>},
    {"BeforeOpen", Plain<&C::GetBeforeOpen, &C::SetBeforeOpen>},
    {"BeforePost", Plain<&C::GetBeforePost, &C::SetBeforePost>},
    {"BeforeRefresh", Plain<&C::GetBeforeRefresh, &C::SetBeforeRefresh>},
    {"BeforeScroll", Plain<&C::GetBeforeScroll, &C::SetBeforeScroll>},
    {"OnCalcFields", Plain<&C::GetOnCalcFields, &C::SetOnCalcFields>},
    {"OnDeleteError", Plain<&C::GetOnDeleteError, &C::SetOnDeleteError>},
    {"OnEditError", Plain<&C::GetOnEditError, &C::SetOnEditError>},
    {"OnFilterRecord", Plain<&C::GetOnFilterRecord, &C::SetOnFilterRecord>},
    {"OnNewRecord", Plain<&C::GetOnNewRecord, &C::SetOnNewRecord>},
    {"OnPostError", Plain<&C::GetOnPostError, &C::SetOnPostError>},

    // The events of the data operations.
    {"OnCompareRecords", Plain<&C::GetOnCompareRecords, &C::SetOnCompareRecords>},
    {"OnCountRecords", Plain<&C::GetOnCountRecords, &C::SetOnCountRecords>},
    {"OnCreateNested", Plain<&C::GetOnCreateNested, &C::SetOnCreateNested>},
    {"OnDeleteRecord", Plain<&C::GetOnDeleteRecord, &C::SetOnDeleteRecord>},
    {"OnGetFieldData", Plain<&C::GetOnGetFieldData, &C::SetOnGetFieldData>},
    {"OnInsertRecord", Plain<&C::GetOnInsertRecord, &C::SetOnInsertRecord>},
    {"OnSetFieldData", Plain<&C::GetOnSetFieldData, &C::SetOnSetFieldData>},
};

// Each name here needs a row in Catalogue, since PublishDataSetEvents adds it by name alone and an
// unknown one raises. A class must not list these itself: the merge drops no duplicates, so the
// event would be published twice. The names are kept in ascending order, as the header promises; a
// class's OnCreateNested then sorts between OnCalcFields and OnDeleteError.
constexpr std::string_view FrameworkEvents[] = {
    "AfterCancel", "AfterClose",     "AfterDelete",  "AfterEdit",    "AfterInsert",
    "AfterOpen",   "AfterPost",      "AfterRefresh", "AfterScroll",  "BeforeCancel",
    "BeforeClose", "BeforeDelete",   "BeforeEdit",   "BeforeInsert", "BeforeOpen",
    "BeforePost",  "BeforeRefresh",  "BeforeScroll", "OnCalcFields", "OnDeleteError",
    "OnEditError", "OnFilterRecord", "OnNewRecord",  "OnPostError",
};

}  // namespace

// P is the publisher of the base class, so one compiled table serves every descendant;
// TDataSetMember::PublishInto converts the descendant's publisher with AsBase before calling.
void PublishDataSetProperty(TPublisher<TWexCustomData>& P, std::string_view Name) {
  for (const TEntry& entry : Catalogue) {
    // The match is exact and case-sensitive: "Filtered" is found, "filtered" is not.
    if (entry.Name == Name) return entry.Publish(P, Name);
  }
  // A misspelled name ends here, and so does a class's own member listed without its accessors.
  // Members earlier in the same list have already been published into P by then.
  throw EInvalidArgument(SNotPublishableProperty, {Name});
}

// The array has static storage, so the span stays valid after the return. The header's template
// reaches the names through this function because the array is local to this unit.
std::span<const std::string_view> DataSetFrameworkEvents() { return FrameworkEvents; }

}  // namespace wex
