// TDataStorage: the rows of a table kept the way an application keeps them behind a TWexData, in
// a std::vector of rows of Variants, and served through the dataset's data events. Tests of the
// virtual dataset attach one to a dataset, look at the rows afterwards, and read the events the
// dataset sent from an event recorder.
//
//   wextest::TDataStorage storage({{{"Id", ftInteger}, {"Name", ftString, 20}},
//                                  {{1, "Apple"}, {2, "Pear"}}});
//   TWexData data(nullptr);
//   storage.Attach(data);             // field definitions and the five data events
//   storage.SetRecorder(&events);     // "OnCountRecords(2)", "OnGetFieldData(0, Name)", ...
//   data.Open();
//   storage.FailNext(seSetFieldData, "disk full");   // the next write raises EDatabaseError
//
// The events behave as the data-event contract asks: OnCountRecords answers the number of rows,
// OnGetFieldData the value of the field's column in the row at Index, OnSetFieldData stores it,
// OnInsertRecord makes a row of Nulls at Index (later rows move up), OnDeleteRecord removes the
// row at Index (later rows move down). A field finds its column by its full name, ignoring case;
// a field without a column, or an Index outside the rows, fails the test and raises
// std::out_of_range. The storage must outlive the dataset's use of its events.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "testing/dataset_conformance.h"
#include "testing/event_recorder.h"

namespace wextest {

// The data events a storage serves.
enum TStorageEvent : rtl::Byte {
  seCountRecords,
  seGetFieldData,
  seSetFieldData,
  seInsertRecord,
  seDeleteRecord
};

// The table most tests use, as the conformance suite has it: Count rows with ID 1 to Count
// (ftInteger) and Name "Item 01", "Item 02", ... (ftString of 20).
TTable NumberedTable(int Count);

class TDataStorage {
 public:
  explicit TDataStorage(TTable Table);

  // Gives Data the table's columns as its field definitions (unless it has definitions or
  // fields already), makes it read-only when the table is, and assigns its OnCountRecords,
  // OnGetFieldData, OnSetFieldData, OnInsertRecord and OnDeleteRecord.
  void Attach(wex::TWexCustomData& Data);

  const std::vector<TColumn>& Columns() const { return FTable.Columns; }
  std::vector<TRow>& Rows() { return FTable.Rows; }
  const std::vector<TRow>& Rows() const { return FTable.Rows; }
  // The value in the column named Column of row Index.
  const rtl::Variant& Value(rtl::Integer Index, const rtl::String& Column) const;

  // Records each event into Recorder (nil: none): "OnCountRecords(<rows>)", "OnGetFieldData(
  // <index>, <field>)" (unless RecordReads is false), "OnSetFieldData(<index>, <field>,
  // <value>)", "OnInsertRecord(<index>)", "OnDeleteRecord(<index>)".
  void SetRecorder(TEventRecorder* Recorder, bool RecordReads = true);
  // The number of OnGetFieldData calls so far.
  int Reads() const { return FReads; }

  // Makes a later call of Event raise EDatabaseError(Message), once: the next one, or the one
  // after Skip more calls of that event. The failing call is recorded and changes nothing.
  void FailNext(TStorageEvent Event, rtl::String Message, int Skip = 0);
  // Forgets a failure FailNext planned that has not come yet.
  void ClearFailure() { FFailure.reset(); }

 private:
  struct TFailure {
    TStorageEvent Event;
    rtl::String Message;
    int Skip;
  };

  std::size_t ColumnOf(const rtl::TField* Field) const;
  // Fails the test and raises std::out_of_range unless 0 <= Index < End.
  void CheckIndex(rtl::Integer Index, std::size_t End) const;
  TRow& RowAt(rtl::Integer Index);
  template <class... A>
  void Record(std::string_view Name, const A&... Args);
  // Raises the planned failure when Event is its event and its turn has come.
  void CheckFailure(TStorageEvent Event);

  TTable FTable;
  TEventRecorder* FRecorder = nullptr;
  bool FRecordReads = true;
  int FReads = 0;
  std::optional<TFailure> FFailure;
};

}  // namespace wextest
