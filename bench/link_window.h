// A grid's window over an open dataset, for the benchmarks of cell reads: a data link of Rows
// buffers, one integer column read across the whole window as a grid paints it, and the two
// timings of those reads.
#pragma once

#include <benchmark/benchmark.h>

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
  rtl::Integer GetRows() const { return FRows; }

 private:
  rtl::TDataSet& FData;
  rtl::TDataSource FSource;
  rtl::TDataLink FLink;
  rtl::Integer FRows;
  rtl::TField* FField;
};

// Reports "per_read", the time of one of the Rows cells each iteration reads.
inline void CountPerRead(benchmark::State& State, rtl::Integer Rows) {
  State.counters["per_read"] = benchmark::Counter(
      static_cast<double>(Rows),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Times reads of the window served from its buffers, every value fetched before.
inline void TimeCachedReads(benchmark::State& State, TLinkWindow& Window) {
  Window.ReadAll();
  for (auto _ : State) benchmark::DoNotOptimize(Window.ReadAll());
  CountPerRead(State, Window.GetRows());
}

// Times reads of the window that each fetch their value with a data event.
inline void TimeFirstReads(benchmark::State& State, TLinkWindow& Window) {
  for (auto _ : State) {
    State.PauseTiming();
    Window.Refetch();
    State.ResumeTiming();
    benchmark::DoNotOptimize(Window.ReadAll());
  }
  CountPerRead(State, Window.GetRows());
}

}  // namespace bench
