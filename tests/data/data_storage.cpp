/*
 * Serves an in-memory table of Variant rows to a dataset through five event handlers, so that
 * tests can see what the dataset asks for and writes. Attach installs lambdas that capture this
 * storage; they reach the rows through shared index and column lookups, report to an optional
 * recorder and can raise one planned failure. The handlers that change rows record the call first,
 * then check for the failure, then touch the table, so a failing call is logged but leaves the
 * rows as they were.
 */
#include "data_storage.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/system/text.h"

namespace wextest {

using namespace rtl;

TTable NumberedTable(int Count) {
  TTable table{{{"ID", ftInteger}, {"Name", ftString, 20}}, {}};
  for (int i = 1; i <= Count; ++i) {
    table.Rows.push_back({i, Format("Item %.2d", {i})});
  }
  return table;
}

TDataStorage::TDataStorage(TTable Table) : FTable(std::move(Table)) {}

void TDataStorage::Attach(wex::TWexCustomData& Data) {
  if (Data.GetFieldDefs()->GetCount() == 0 && Data.GetFields()->GetCount() == 0) {
    for (const TColumn& column : FTable.Columns) {
      Data.GetFieldDefs()->Add(column.Name, column.DataType, column.Size, column.Required);
    }
  }
  Data.SetReadOnly(FTable.ReadOnly);
  Data.SetOnCountRecords([this](TDataSet*, Integer& Count) {
    CheckFailure(seCountRecords);
    Count = static_cast<Integer>(FTable.Rows.size());
    Record("OnCountRecords", Count);
  });
  Data.SetOnGetFieldData([this](TDataSet*, Integer Index, TField* Field, Variant& Value) {
    // Counted before the failure check, so a read that raises still shows in Reads().
    ++FReads;
    if (FRecordReads) Record("OnGetFieldData", Index, Field);
    CheckFailure(seGetFieldData);
    Value = RowAt(Index)[ColumnOf(Field)];
  });
  Data.SetOnSetFieldData([this](TDataSet*, Integer Index, TField* Field, const Variant& Value) {
    Record("OnSetFieldData", Index, Field, Value);
    CheckFailure(seSetFieldData);
    RowAt(Index)[ColumnOf(Field)] = Value;
  });
  Data.SetOnInsertRecord([this](TDataSet*, Integer Index) {
    Record("OnInsertRecord", Index);
    CheckFailure(seInsertRecord);
    // The end is one past the last row, so an Index equal to the row count appends: with 5 rows, 0
    // to 5 are accepted.
    CheckIndex(Index, FTable.Rows.size() + 1);
    FTable.Rows.insert(FTable.Rows.begin() + Index, TRow(FTable.Columns.size(), Null()));
  });
  Data.SetOnDeleteRecord([this](TDataSet*, Integer Index) {
    Record("OnDeleteRecord", Index);
    CheckFailure(seDeleteRecord);
    CheckIndex(Index, FTable.Rows.size());
    FTable.Rows.erase(FTable.Rows.begin() + Index);
  });
}

const Variant& TDataStorage::Value(Integer Index, const String& Column) const {
  for (std::size_t i = 0; i < FTable.Columns.size(); ++i) {
    if (SameText(FTable.Columns[i].Name, Column)) return FTable.Rows.at(Index).at(i);
  }
  throw std::out_of_range("no column named " + Column);
}

void TDataStorage::SetRecorder(TEventRecorder* Recorder, bool RecordReads) {
  FRecorder = Recorder;
  FRecordReads = RecordReads;
}

void TDataStorage::FailNext(TStorageEvent Event, String Message, int Skip) {
  FFailure = TFailure{Event, std::move(Message), Skip};
}

std::size_t TDataStorage::ColumnOf(const TField* Field) const {
  for (std::size_t i = 0; i < FTable.Columns.size(); ++i) {
    if (SameText(FTable.Columns[i].Name, Field->GetFullName())) return i;
  }
  // Marks the test as failed even if the dataset swallows the exception that follows.
  ADD_FAILURE() << "the storage has no column for field " << Field->GetFullName();
  throw std::out_of_range("no column for field " + Field->GetFullName());
}

void TDataStorage::CheckIndex(Integer Index, std::size_t End) const {
  if (Index >= 0 && static_cast<std::size_t>(Index) < End) return;
  ADD_FAILURE() << "a data event named row " << Index << " of " << FTable.Rows.size();
  throw std::out_of_range("no row " + std::to_string(Index));
}

TRow& TDataStorage::RowAt(Integer Index) {
  CheckIndex(Index, FTable.Rows.size());
  return FTable.Rows[static_cast<std::size_t>(Index)];
}

template <class... A>
void TDataStorage::Record(std::string_view Name, const A&... Args) {
  if (FRecorder) FRecorder->Record(Name, Args...);
}

void TDataStorage::CheckFailure(TStorageEvent Event) {
  if (!FFailure || FFailure->Event != Event) return;
  // Counts down on calls of the planned event alone: with Skip 1 the first call passes and leaves
  // 0, and the second raises.
  if (FFailure->Skip-- > 0) return;
  // The message is moved out because reset destroys it; clearing the plan before the throw lets a
  // retry succeed.
  const String message = std::move(FFailure->Message);
  FFailure.reset();
  throw EDatabaseError(message);
}

}  // namespace wextest
