#include "testing/memory_dataset_maker.h"

#include "rtl/db/field_defs.h"
#include "testing/memory_dataset.h"
#include "testing/refusing_dataset.h"

namespace wextest {

using namespace rtl;

namespace {
using TRefusingMemoryDataSet = TRefusingDataSet<TMemoryDataSet>;
}  // namespace

TDataSetAbilities TMemoryDataSetMaker::Abilities() const {
  return {caEditing,      caStableBookmarks, caRefuseEdit, caRefusePost,
          caRefuseDelete, caManyColumns,     caTypedValues};
}

TDataSet* TMemoryDataSetMaker::Make(TComponent* Owner, const TTable& Table) {
  auto* dataSet = new TRefusingMemoryDataSet(Owner);
  for (const TColumn& column : Table.Columns) {
    dataSet->GetFieldDefs()->Add(column.Name, column.DataType, column.Size, column.Required);
  }
  dataSet->SetRows(Table.Rows);
  dataSet->SetReadOnly(Table.ReadOnly);
  return dataSet;
}

std::vector<TRow> TMemoryDataSetMaker::StoredRows(TDataSet* DataSet) {
  return static_cast<TMemoryDataSet*>(DataSet)->GetRows();
}

void TMemoryDataSetMaker::RefuseNext(TDataSet* DataSet, TStorageChange Change,
                                     const String& Message) {
  static_cast<TRefusingMemoryDataSet*>(DataSet)->RefuseNext(Change, Message);
}

}  // namespace wextest
