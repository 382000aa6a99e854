// The virtual dataset's costs that its design promises:
//
// - Opening asks only for the row count, so it costs the same for 1 000 and for 100 000 000 rows
//   ("BM_Open/1000" against "BM_Open/100000000").
// - A field value is asked for once per filled record buffer and then served from the buffer's
//   slot: "per_read" of BM_FirstRead is a read that fires the data event (the event and the
//   slot; an integer held as an integer is read in place), of BM_CachedRead one served from the
//   slot, and
//   BM_VectorRead reads the same values from a plain std::vector, the floor. The reads walk the
//   rows of a data link's window of 1 000 buffers.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/link_window.h"
#include "core/data/wex_custom_data.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"

namespace {

using namespace rtl;
using wex::TWexData;

constexpr Integer WindowRows = 1000;

// A TWexData of one integer column whose rows are their own numbers, the row count given.
class TNumbers {
 public:
  explicit TNumbers(Integer Rows) : FData(std::make_unique<TWexData>(nullptr)) {
    FData->GetFieldDefs()->Add("N", ftInteger);
    FData->SetOnCountRecords([Rows](TDataSet*, Integer& Count) { Count = Rows; });
    FData->SetOnGetFieldData(
        [](TDataSet*, Integer Index, TField*, Variant& Value) { Value = Index; });
  }

  TWexData& Data() { return *FData; }

 private:
  std::unique_ptr<TWexData> FData;
};

void BM_Open(benchmark::State& State) {
  TNumbers numbers(static_cast<Integer>(State.range(0)));
  for (auto _ : State) {
    numbers.Data().Open();
    numbers.Data().Close();
  }
}
BENCHMARK(BM_Open)->Arg(1000)->Arg(100'000'000);

// The numbers open, shown by a link whose window holds WindowRows buffered rows.
class TWindow {
 public:
  TWindow() : FNumbers(WindowRows), FWindow(Opened(FNumbers.Data()), "N", WindowRows) {}

  bench::TLinkWindow& Window() { return FWindow; }

 private:
  static TDataSet& Opened(TDataSet& Data) {
    Data.Open();
    return Data;
  }

  TNumbers FNumbers;
  bench::TLinkWindow FWindow;
};

void BM_FirstRead(benchmark::State& State) {
  TWindow window;
  bench::TimeFirstReads(State, window.Window());
}
BENCHMARK(BM_FirstRead);

void BM_CachedRead(benchmark::State& State) {
  TWindow window;
  bench::TimeCachedReads(State, window.Window());
}
BENCHMARK(BM_CachedRead);

void BM_VectorRead(benchmark::State& State) {
  std::vector<Integer> values(WindowRows);
  for (Integer i = 0; i < WindowRows; ++i) values[static_cast<std::size_t>(i)] = i;
  for (auto _ : State) {
    Int64 sum = 0;
    for (Integer row = 0; row < WindowRows; ++row) {
      benchmark::DoNotOptimize(values.data());
      sum += values[static_cast<std::size_t>(row)];
    }
    benchmark::DoNotOptimize(sum);
  }
  bench::CountPerRead(State, WindowRows);
}
BENCHMARK(BM_VectorRead);

}  // namespace
