// Cost against input size for the parts of a load that read a whole line: a line without a line
// break taken apart into its texts (1, 10 and 100 MB), and a header whose wanted field is its
// last column (1e3, 1e5 and 1e6 columns). Both must grow linearly: "ms_per_MB" and
// "us_per_1000_columns" stay flat from one size to the next when they do.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/wex_data.h"
#include "rtl/db/field_defs.h"

namespace {

using namespace rtl;
using namespace wex;

// One line of Megabytes MB: the texts "12345" separated by commas, every tenth one quoted with
// a comma inside, without a line break.
std::string LongLine(std::size_t Megabytes) {
  const std::size_t size = Megabytes << 20;
  std::string line;
  line.reserve(size + 16);
  for (int column = 0; line.size() < size; ++column) {
    line += column % 10 == 0 ? "\"12,45\"," : "12345,";
  }
  return line;
}

void BM_SplitALongLine(benchmark::State& State) {
  const auto megabytes = static_cast<std::size_t>(State.range(0));
  const std::string text = LongLine(megabytes);
  const TWexLineFormat format(u',', u'"');
  std::size_t columns = 0;
  for (auto _ : State) {
    columns = 0;
    for (std::string_view line : format.SplitLines(text)) {
      for (std::string_view rest = line; !rest.empty(); ++columns) {
        benchmark::DoNotOptimize(format.TakeText(rest));
      }
    }
  }
  State.counters["columns"] = static_cast<double>(columns);
  State.counters["ms_per_MB"] = benchmark::Counter(
      static_cast<double>(State.iterations() * megabytes) / 1000.0,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SplitALongLine)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// A dataset of one field, ID, whose packet has a header of Columns names, ID the last, and one
// row; the load matches the header and posts the row.
class THeaderLoad : public TWexData {
 public:
  explicit THeaderLoad(Integer Columns) : TWexData(nullptr) {
    GetFieldDefs()->Add("ID", ftInteger);
    SetOnCountRecords([this](TDataSet*, Integer& Count) { Count = FRows; });
    SetOnInsertRecord([this](TDataSet*, Integer) { ++FRows; });
    SetOnSetFieldData([](TDataSet*, Integer, TField*, const Variant&) {});
    SetOnGetFieldData([](TDataSet*, Integer, TField*, Variant& Value) { Value = 1; });
    SetOnDeleteRecord([this](TDataSet*, Integer) { --FRows; });
    std::string header;
    for (Integer i = 0; i + 1 < Columns; ++i) header += "Column" + std::to_string(i) + ",";
    header += "ID";
    FHeader = header;
    FRow = std::string(static_cast<std::size_t>(Columns - 1), ',') + "7";
    Open();
  }

  void Load() {
    GetDataPacket()->Clear();
    GetDataPacket()->Add(FHeader);
    GetDataPacket()->Add(FRow);
    LoadDataPacket(false);
  }

 private:
  Integer FRows = 0;
  std::string FHeader;
  std::string FRow;
};

void BM_MatchAWideHeader(benchmark::State& State) {
  const auto columns = static_cast<Integer>(State.range(0));
  THeaderLoad data(columns);
  for (auto _ : State) data.Load();
  State.counters["us_per_1000_columns"] = benchmark::Counter(
      static_cast<double>(State.iterations()) * columns / 1000.0 / 1e6,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MatchAWideHeader)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
