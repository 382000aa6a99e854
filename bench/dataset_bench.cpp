// The dataset framework's cursor: moving through a million rows of the memory dataset with one
// data link of 30 buffers (a grid of 30 rows), with and without reading a field of each row.
// "per_row" is the time of one Next (and one read). And making many fields: defining a wide
// table, opening it and freeing it, up to the widest record the memory dataset holds (4094
// fields); "per_field" is that time divided by the number of fields.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "testing/memory_dataset.h"

namespace {

using namespace rtl;

constexpr Integer RowCount = 1'000'000;
constexpr Integer GridRows = 30;

// One million rows of ID and Amount, open, shown by a link of 30 buffers; made once.
class TMillionRows {
 public:
  TMillionRows()
      : FOwner(std::make_unique<TComponent>(nullptr)),
        FData(new wextest::TMemoryDataSet(FOwner.get())),
        FSource(new TDataSource(FOwner.get())) {
    FData->GetFieldDefs()->Add("ID", ftInteger);
    FData->GetFieldDefs()->Add("Amount", ftFloat);
    std::vector<wextest::TMemoryRow> rows;
    rows.reserve(RowCount);
    for (Integer i = 0; i < RowCount; ++i) rows.push_back({i, i * 0.5});
    FData->SetRows(std::move(rows));
    FData->Open();
    FSource->SetDataSet(FData);
    FGrid.SetBufferCount(GridRows);
    FGrid.SetDataSource(FSource);
  }

  TDataSet& DataSet() { return *FData; }

 private:
  std::unique_ptr<TComponent> FOwner;
  wextest::TMemoryDataSet* FData;
  TDataSource* FSource;
  TDataLink FGrid;
};

TMillionRows& Rows() {
  static TMillionRows rows;
  return rows;
}

void PerRow(benchmark::State& State) {
  State.SetItemsProcessed(State.iterations() * RowCount);
  State.counters["per_row"] = benchmark::Counter(
      RowCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_NextOverAMillionRows(benchmark::State& State) {
  TDataSet& dataSet = Rows().DataSet();
  for (auto _ : State) {
    for (dataSet.First(); !dataSet.GetEof(); dataSet.Next()) {
    }
  }
  PerRow(State);
}
BENCHMARK(BM_NextOverAMillionRows)->Unit(benchmark::kMillisecond);

void BM_NextReadingOneFieldPerRow(benchmark::State& State) {
  TDataSet& dataSet = Rows().DataSet();
  TField* id = dataSet.FieldByName("ID");
  for (auto _ : State) {
    Int64 sum = 0;
    for (dataSet.First(); !dataSet.GetEof(); dataSet.Next()) sum += id->GetAsInteger();
    benchmark::DoNotOptimize(sum);
  }
  PerRow(State);
}
BENCHMARK(BM_NextReadingOneFieldPerRow)->Unit(benchmark::kMillisecond);

void BM_DefineAndOpenManyFields(benchmark::State& State) {
  const auto fieldCount = static_cast<Integer>(State.range(0));
  for (auto _ : State) {
    wextest::TMemoryDataSet wide(nullptr);
    for (Integer i = 0; i < fieldCount; ++i)
      wide.GetFieldDefs()->Add("F" + std::to_string(i), ftInteger);
    wide.Open();
    benchmark::DoNotOptimize(wide.GetFieldList()->GetCount());
  }
  State.counters["per_field"] = benchmark::Counter(
      static_cast<double>(fieldCount),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DefineAndOpenManyFields)
    ->Arg(1024)
    ->Arg(2048)
    ->Arg(4094)
    ->Unit(benchmark::kMillisecond);

}  // namespace
