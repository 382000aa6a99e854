// Assigning rows from another dataset, of any class, to a TWexCustomData: into its own rows
// through the editing path (LoadFromDataSet), or as lines into its data packet, leaving its
// rows alone (SaveToDataPacket). Fields are paired by name, or as the DataAssign list maps them.
#include "core/data/messages.h"
#include "core/data/wex_custom_data.h"
#include "core/data/wex_data_bulk_internal.h"
#include "core/data/wex_data_packet.h"
#include "rtl/db/field.h"
#include "rtl/db/fields.h"

namespace wex {

using namespace rtl;

namespace {

TField* FieldAt(const TList& List, Integer Index) { return static_cast<TField*>(List.Get(Index)); }

}  // namespace

void TWexCustomData::GetAssignFieldList(TDataSet* DataSet, TList* TargetFields,
                                        TList* SourceFields) {
  if (DataSet == nullptr || TargetFields == nullptr || SourceFields == nullptr) return;
  GetSaveFieldList(TargetFields);
  SourceFields->Clear();
  Integer i = 0;
  while (i < TargetFields->GetCount()) {
    String name = FieldAt(*TargetFields, i)->GetFieldName();
    const Integer mapping = GetDataAssign()->IndexOfName(name);
    if (mapping >= 0) name = GetDataAssign()->GetValueFromIndex(mapping);
    if (TField* source = DataSet->GetFields()->FindField(name)) {
      SourceFields->Add(source);
      ++i;
    } else {
      TargetFields->Delete(i);
    }
  }
}

void TWexCustomData::AssignDataPacket(TDataSet* DataSet) {
  if (DataSet == nullptr) return;
  DataSet->CheckBrowseMode();
  TWexBulkFrame frame(DataSet, nullptr);
  {
    TWexDataPacket& packet = *GetDataPacket();
    TWexPacketRollback rollback(*this);
    packet.Clear();
    packet.InitDataFormat(GetDataFormat());
    TWexDataFormatGuard exchange(packet);
    TNullStrictConvertGuard nullStrict(false);
    TList targets;
    TList sources;
    GetAssignFieldList(DataSet, &targets, &sources);
    if (targets.GetCount() == 0) DatabaseErrorFmt(SNoFieldsToAssign, {DataSet->GetName()}, this);
    TUpdateGuard update(packet);
    // The header names this dataset's fields, so that the packet reads back into it by name.
    if (packet.GetHeaderRow()) packet.Add(PacketLine(targets, true));
    for (DataSet->First(); !DataSet->GetEof(); DataSet->Next()) {
      packet.Add(PacketLine(sources, false));
    }
    rollback.Commit();
  }
  frame.Finish();
}

void TWexCustomData::AssignDataSet(TDataSet* DataSet, bool Append) {
  if (DataSet == nullptr || DataSet == this) return;
  DataSet->CheckBrowseMode();
  CheckDataStored();
  CheckBrowseMode();
  // The pairing is known before the rows present are deleted, so that a source that feeds no
  // field leaves them in place.
  TList targets;
  TList sources;
  GetAssignFieldList(DataSet, &targets, &sources);
  if (targets.GetCount() == 0) DatabaseErrorFmt(SNoFieldsToAssign, {DataSet->GetName()}, this);
  if (!Append) ClearDataSet();
  TWexBulkFrame frame(DataSet, this, {.FirstOnExit = true});
  {
    TNullStrictConvertGuard nullStrict(false);
    DataSet->First();
    while (!DataSet->GetEof()) {
      const auto load = [&] {
        TDataSet::Append();
        for (Integer i = 0; i < targets.GetCount(); ++i) {
          FieldAt(targets, i)->SetValue(FieldAt(sources, i)->GetValue());
        }
        Post();
        DataSet->Next();
      };
      LoadRow(load, [&] {
        DatabaseErrorFmt(SErrorLoadingRecord, {DataSet->GetRecNo(), DataSet->GetName()}, this);
      });
    }
  }
  frame.Finish();
}

void TWexCustomData::SaveToDataPacket(TDataSet* DataSet) { AssignDataPacket(DataSet); }

void TWexCustomData::LoadFromDataSet(TDataSet* DataSet, bool Append) {
  AssignDataSet(DataSet, Append);
  if (KeepsRowsInPacket(*this)) SaveDataPacket(false);
}

}  // namespace wex
