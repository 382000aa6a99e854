// TDemoStorage: an application's rows behind a TWexData, the way an application keeps them (a
// vector of rows, one value per field definition) and answers the dataset's events. It writes
// down every event that changes the rows and counts the values the dataset asked for, so that a
// section can print what the application received.
//
//   TDemoStorage people({{1, "Ann"}, {2, "Bob"}});
//   people.Attach(*data);             // the five data events of data
//   ...
//   people.PrintReceived();           // "received: OnInsertRecord(2)", ..., "values asked: 6"
#pragma once

#include <vector>

#include "core/data/wex_custom_data.h"

namespace demo {

using TDemoRow = std::vector<rtl::Variant>;

class TDemoStorage {
 public:
  explicit TDemoStorage(std::vector<TDemoRow> Rows) : FRows(std::move(Rows)) {}

  // Answers Data's OnCountRecords, OnGetFieldData, OnSetFieldData, OnInsertRecord and
  // OnDeleteRecord; a field's value is the one at its FieldNo in the row. The storage must
  // outlive the dataset's use of them.
  void Attach(wex::TWexData& Data);

  const std::vector<TDemoRow>& Rows() const { return FRows; }

  // Prints the events received since the last call (the value requests only as their number),
  // and forgets them.
  void PrintReceived();

 private:
  rtl::Variant& Cell(rtl::Integer Index, const rtl::TField* Field);
  void Received(rtl::String Event) { FReceived.push_back(std::move(Event)); }

  std::vector<TDemoRow> FRows;
  std::vector<rtl::String> FReceived;
  long long FValuesAsked = 0;
};

}  // namespace demo
