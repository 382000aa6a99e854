// A grid's window over an open dataset, for the benchmarks of cell reads: a data link of Rows
// buffers, and one integer column read across the whole window as a grid paints it.
#pragma once

#include "rtl/db/data_source.h"
#include "rtl/db/dataset.h"
#include "rtl/db/field.h"

namespace bench {

class TLinkWindow {
 public:
  // Data must be open and stay so while the window lives.
  TLinkWindow(rtl::TDataSet& Data, const rtl::String& FieldName, rtl::Integer Rows)
      : FData(Data), FSource(nullptr), FRows(Rows) {
    FSource.SetDataSet(&Data);
    FLink.SetBufferCount(Rows);
    FLink.SetDataSource(&FSource);
    FField = Data.FieldByName(FieldName);
  }

  // Reads the column of every row of the window; the sum keeps the reads from being dropped.
  rtl::Int64 ReadAll() {
    rtl::Int64 sum = 0;
    for (rtl::Integer row = 0; row < FRows; ++row) {
      FLink.SetActiveRecord(row);
      sum += FField->GetAsInteger();
    }
    return sum;
  }
  // Fetches the window's rows again: their slots are empty afterwards.
  void Refetch() { FData.Refresh(); }

 private:
  rtl::TDataSet& FData;
  rtl::TDataSource FSource;
  rtl::TDataLink FLink;
  rtl::Integer FRows;
  rtl::TField* FField;
};

}  // namespace bench
