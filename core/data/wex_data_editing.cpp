// Editing a TWexCustomData: field assignments change only the record buffer; a post tells the
// application what changed (a new row first through DoOnInsertRecord, then one DoOnSetFieldData
// per assigned data field, in the order of their first assignment), a delete through
// DoOnDeleteRecord. The row count, the sorted order and the data-changed flag follow.
#include "core/data/wex_custom_data.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"

namespace wex {

using namespace rtl;

bool TWexCustomData::GetCanModify() const { return !FReadOnly; }

void TWexCustomData::DoBeforeInsert() {
  Inherited::DoBeforeInsert();
  // A nested row is only ever added to a parent row that exists.
  if (GetDataSetField() != nullptr && FParentDataSet != nullptr &&
      FParentDataSet->GetState() == dsInsert) {
    FParentDataSet->Post();
  }
}

void TWexCustomData::DoOnNewRecord() {
  FModifiedFields.clear();
  FFieldChange = false;
  // A new detail row belongs to the master's current row. The detail fields are assigned as
  // any field is, so they are posted with the row.
  if (GetMasterDataLink()->GetActive() && !GetMasterFields().empty()) {
    SetFieldValue(GetDetailFields(),
                  GetMasterDataLink()->GetDataSet()->GetFieldValue(GetMasterFields()));
  }
  Inherited::DoOnNewRecord();
}

void TWexCustomData::InternalEdit() {
  FModifiedFields.clear();
  FFieldChange = false;
}

void TWexCustomData::InternalAddRecord(TRecordBuffer Buffer, bool Append) {
  if (Append) SetBookmarkFlag(Buffer, bfEOF);
  InternalPost();
}

void TWexCustomData::InternalPost() {
  Inherited::InternalPost();  // required fields
  UpdateCursorPos();
  try {
    const Integer index = GetRecordIndex();
    const bool inserting = GetState() == dsInsert;
    if (inserting) DoOnInsertRecord(index);
    // Without key fields the order comes from OnCompareRecords or the storage, which any change
    // may affect.
    bool reposition = GetSorted() && GetIndexFieldCount() == 0;
    try {
      const TRecordBuffer buffer = ActiveBuffer();
      // By position: a handler may assign further fields, which join the end of the list.
      for (std::size_t i = 0; i < FModifiedFields.size(); ++i) {
        TField* field = FModifiedFields[i];
        if (GetSorted() && IsIndexField(field)) reposition = true;
        const Variant value = FieldSlot(buffer, field);
        if (!VarIsEmpty(value)) DoOnSetFieldData(index, field, value);
      }
    } catch (...) {
      // The new row's values were not all written: the application takes the row away again.
      if (inserting) DoOnDeleteRecord(index);
      throw;
    }
    if (inserting || reposition) {
      try {
        PlacePostedRow(index, inserting);
      } catch (...) {
        // A key could not be fetched to place the row: a new row is taken away again, so that
        // the count, the order and the application's rows still agree.
        if (inserting) DoOnDeleteRecord(index);
        throw;
      }
    }
    if (inserting) ++FRecordCount;
    FDataChanged = FDataChanged || FFieldChange;
    FFieldChange = false;
  } catch (...) {
    CursorPosChanged();
    throw;
  }
}

void TWexCustomData::InternalDelete() {
  const Integer index = GetRecordIndex();
  DoOnDeleteRecord(index);
  --FRecordCount;
  RemoveSortedRow(index);
  FDataChanged = true;
  FFieldChange = false;
}

void TWexCustomData::DoOnInsertRecord(Integer Index) {
  if (FOnInsertRecord) FOnInsertRecord(this, Index);
}

void TWexCustomData::DoOnSetFieldData(Integer Index, TField* Field, const Variant& Data) {
  if (FOnSetFieldData) FOnSetFieldData(this, Index, Field, Data);
}

void TWexCustomData::DoOnDeleteRecord(Integer Index) {
  if (FOnDeleteRecord) FOnDeleteRecord(this, Index);
}

}  // namespace wex
