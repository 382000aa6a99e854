// Searching and master-detail filtering of a TWexData over a million rows. The detail filter
// runs through the record filter, which fetches each candidate row and reads its key through the
// fields; a Locate whose test is the only one compares the key values the data events answer.
//
// BM_LocateLastRow…: Locate of the one row whose Code is the last row's, exactly and with
//   loCaseInsensitive (the key differs from the row in case); "rows_per_second" is the scan's
//   rate, "rows" the rows tested per Locate.
// BM_DetailFollowsMasterMove: a master of 100 000 orders and a detail of 1 000 000 lines, ten
//   per order and spread over the whole detail, shown by a grid of ten rows; each iteration
//   moves the master one order on, so the detail takes the new key and reads its ten rows
//   again from the first. The time is the time per master move; "rows" the detail rows tested
//   per move.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/system/format.h"

namespace {

using namespace rtl;
using namespace wex;

constexpr Integer DetailRows = 1'000'000;
constexpr Integer OrderCount = 100'000;
constexpr Integer GridRows = 10;

// A TWexData whose columns are vectors of variants, one per field definition; it counts the
// values it hands out.
class TColumnData {
 public:
  explicit TColumnData(TComponent* Owner) : FData(new TWexData(Owner)) {
    FData->SetOnCountRecords([this](TDataSet*, Integer& Count) {
      Count = FColumns.empty() ? 0 : static_cast<Integer>(FColumns[0].size());
    });
    FData->SetOnGetFieldData([this](TDataSet*, Integer Index, TField* Field, Variant& Data) {
      ++FFetches;
      Data = FColumns[static_cast<std::size_t>(Field->GetFieldNo() - 1)]
                     [static_cast<std::size_t>(Index)];
    });
  }

  void AddColumn(const String& Name, TFieldType DataType, Integer Size,
                 std::vector<Variant> Values) {
    FData->GetFieldDefs()->Add(Name, DataType, Size);
    FColumns.push_back(std::move(Values));
  }

  TWexData& Data() { return *FData; }
  long TakeFetches() { return std::exchange(FFetches, 0); }

 private:
  TWexData* FData;
  std::vector<std::vector<Variant>> FColumns;
  long FFetches = 0;
};

void BM_LocateLastRow(benchmark::State& State, TLocateOptions Options, const char* Key) {
  TComponent owner(nullptr);
  TColumnData codes(&owner);
  std::vector<Variant> values;
  values.reserve(DetailRows);
  for (Integer i = 0; i < DetailRows; ++i) values.push_back(Format("code-%d", {i}));
  codes.AddColumn("Code", ftString, 16, std::move(values));
  TWexData& data = codes.Data();
  data.Open();
  long fetches = 0;
  for (auto _ : State) {
    data.First();
    codes.TakeFetches();
    if (!data.Locate("Code", Key, Options)) State.SkipWithError("the last row was not found");
    fetches += codes.TakeFetches();
  }
  State.counters["rows"] =
      benchmark::Counter(static_cast<double>(fetches), benchmark::Counter::kAvgIterations);
  State.counters["rows_per_second"] =
      benchmark::Counter(static_cast<double>(fetches), benchmark::Counter::kIsRate);
}

void BM_LocateLastRowExact(benchmark::State& State) { BM_LocateLastRow(State, {}, "code-999999"); }
void BM_LocateLastRowCaseInsensitive(benchmark::State& State) {
  BM_LocateLastRow(State, {loCaseInsensitive}, "CODE-999999");
}

void BM_DetailFollowsMasterMove(benchmark::State& State) {
  TComponent owner(nullptr);
  TColumnData orders(&owner);
  std::vector<Variant> ids;
  for (Integer i = 0; i < OrderCount; ++i) ids.push_back(i);
  orders.AddColumn("ID", ftInteger, 0, std::move(ids));
  TColumnData lines(&owner);
  std::vector<Variant> orderIds;
  orderIds.reserve(DetailRows);
  for (Integer i = 0; i < DetailRows; ++i) orderIds.push_back(i % OrderCount);
  lines.AddColumn("OrderID", ftInteger, 0, std::move(orderIds));

  auto* source = new TDataSource(&owner);
  source->SetDataSet(&orders.Data());
  TWexData& detail = lines.Data();
  detail.SetMasterSource(source);
  detail.SetMasterFields("ID");
  detail.SetDetailFields("OrderID");
  orders.Data().Open();
  detail.Open();
  auto* detailSource = new TDataSource(&owner);
  detailSource->SetDataSet(&detail);
  TDataLink grid;
  grid.SetBufferCount(GridRows);
  grid.SetDataSource(detailSource);

  long tested = 0;
  for (auto _ : State) {
    if (orders.Data().GetEof()) {
      State.PauseTiming();
      orders.Data().First();
      State.ResumeTiming();
    }
    lines.TakeFetches();
    orders.Data().Next();
    tested += lines.TakeFetches();
    if (grid.GetRecordCount() != GridRows) State.SkipWithError("the detail lost rows");
  }
  State.counters["rows"] =
      benchmark::Counter(static_cast<double>(tested), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_LocateLastRowExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocateLastRowCaseInsensitive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailFollowsMasterMove)->Unit(benchmark::kMillisecond);

}  // namespace
