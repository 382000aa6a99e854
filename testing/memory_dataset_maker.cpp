/*
 * Builds a conformance table as a memory dataset that can refuse changes, and casts the plain
 * dataset pointer it is handed later back to that class to read rows or arm a refusal.
 */
#include "testing/memory_dataset_maker.h"

#include "rtl/db/field_defs.h"
#include "testing/refusing_dataset.h"

namespace wextest {

using namespace rtl;

namespace {
using TRefusingMemoryDataSet = TRefusingDataSet<TMemoryDataSet>;
}  // namespace

TDataSetAbilities TMemoryDataSetMaker::Abilities() const {
  return {caEdit,       caInsert,       caDelete,      caStableBookmarks, caRefuseEdit,
          caRefusePost, caRefuseDelete, caManyColumns, caTypedValues};
}

TDataSet* TMemoryDataSetMaker::Make(TComponent* Owner, const TTable& Table) {
  auto* dataSet = new TRefusingMemoryDataSet(Owner);
  Fill(*dataSet, Table);
  return dataSet;
}

void TMemoryDataSetMaker::Fill(TMemoryDataSet& DataSet, const TTable& Table) {
  for (const TColumn& column : Table.Columns) {
    DataSet.GetFieldDefs()->Add(column.Name, column.DataType, column.Size, column.Required);
  }
  DataSet.SetRows(Table.Rows);
  DataSet.SetReadOnly(Table.ReadOnly);
}

std::vector<TRow> TMemoryDataSetMaker::StoredRows(TDataSet* DataSet) {
  // The cast is unchecked, so DataSet must be a TMemoryDataSet, as one from Make is.
  return static_cast<TMemoryDataSet*>(DataSet)->GetRows();
}

void TMemoryDataSetMaker::RefuseNext(TDataSet* DataSet, TStorageChange Change,
                                     const String& Message) {
  // Needs the refusing class itself: a plain TMemoryDataSet would pass StoredRows but has no
  // refusal to arm.
  static_cast<TRefusingMemoryDataSet*>(DataSet)->RefuseNext(Change, Message);
}

}  // namespace wextest
