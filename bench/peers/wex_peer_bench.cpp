// Wexbase's side of the peer comparison (bench/peers/README.md): every case of the table, on
// the rows of peer_rows.h, under the names the peers' programs give their own side.
//
// The application's storage keeps integers as integers and texts as variants (a copy shares
// the text's block, as a QString copy does), and finds a column by the field's number.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/link_window.h"
#include "bench/peers/peer_rows.h"
#include "core/data/wex_data.h"
#include "core/data/wex_index_list.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/system/datetime.h"
#include "rtl/system/unicode.h"

namespace {

using namespace rtl;
using namespace wex;
using TClock = std::chrono::steady_clock;

// A TWexData that shows its index list, for the memory its last sort held the keys in.
class TSortedData : public TWexData {
 public:
  using TWexData::TWexData;
  std::size_t KeyBytes() const { return GetIndexList() ? GetIndexList()->GetKeyBytes() : 0; }
};

// A TWexData over the peers' table: ID, Key and Name.
class TTableData {
 public:
  TTableData() : FTable(peers::MakeTable()) {
    FNames.reserve(FTable.Names.size());
    for (const std::string& name : FTable.Names) FNames.emplace_back(name);
    TFieldDefs& defs = *FData.GetFieldDefs();
    defs.Add("ID", ftInteger);
    defs.Add("Key", ftInteger);
    defs.Add("Name", ftString, 12);
    FData.SetOnCountRecords([](TDataSet*, Integer& Count) { Count = peers::RowCount; });
    FData.SetOnGetFieldData([this](TDataSet*, Integer Index, TField* Field, Variant& Value) {
      const auto row = static_cast<std::size_t>(Index);
      switch (Field->GetFieldNo()) {
        case 1:
          Value = FTable.Ids[row];
          break;
        case 2:
          Value = FTable.Keys[row];
          break;
        default:
          Value = FNames[row];
          break;
      }
    });
    FData.Open();
  }

  TSortedData& Data() { return FData; }
  const peers::TTable& Table() const { return FTable; }

 private:
  peers::TTable FTable;
  std::vector<Variant> FNames;
  TSortedData FData{nullptr};
};

// --- Cell reads: the Key of every row of a grid's window, through the field.

class TWindow {
 public:
  TWindow() : FWindow(FRows.Data(), "Key", peers::WindowRows) {}

  bench::TLinkWindow& Window() { return FWindow; }

 private:
  TTableData FRows;
  bench::TLinkWindow FWindow;
};

void BM_CachedRead(benchmark::State& State) {
  TWindow window;
  bench::TimeCachedReads(State, window.Window());
}
BENCHMARK(BM_CachedRead);

void BM_FirstRead(benchmark::State& State) {
  TWindow window;
  bench::TimeFirstReads(State, window.Window());
}
BENCHMARK(BM_FirstRead);

// --- Sorts: one sort of the million rows, timed alone; "key_bytes_per_row" is the memory the
// sort held the rows' keys in.

void SortBy(benchmark::State& State, const char* FieldName) {
  TTableData rows;
  for (auto _ : State) {
    rows.Data().SetIndexFieldNames("");
    const TClock::time_point start = TClock::now();
    rows.Data().SetIndexFieldNames(FieldName);
    State.SetIterationTime(std::chrono::duration<double>(TClock::now() - start).count());
  }
  State.counters["key_bytes_per_row"] =
      static_cast<double>(rows.Data().KeyBytes()) / peers::RowCount;
}
void BM_SortByIntKey(benchmark::State& State) { SortBy(State, "Key"); }
void BM_SortByTextKey(benchmark::State& State) { SortBy(State, "Name"); }
BENCHMARK(BM_SortByIntKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SortByTextKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// --- Locate of the last row by its Key.

void BM_LocateLastRow(benchmark::State& State) {
  TTableData rows;
  const Integer lastKey = rows.Table().Keys.back();
  for (auto _ : State) {
    rows.Data().First();
    if (!rows.Data().Locate("Key", lastKey, {}) || rows.Data().GetRecNo() != peers::RowCount) {
      State.SkipWithError("the last row was not found");
    }
  }
}
BENCHMARK(BM_LocateLastRow)->Unit(benchmark::kMillisecond);

// --- CSV files of six columns.

constexpr std::size_t FileColumns = 6;
using TFileValues = std::array<Variant, FileColumns>;

TFileValues FileValues(int I) {
  const peers::TFileRow row = peers::FileRow(I);
  return {row.Id,           row.Price,  TDateTime(EncodeDate(2000, 1, 1).Value() + row.Day),
          String(row.Name), row.Active, Utf8ToUtf16(row.Note)};
}

class TFileData {
 public:
  TFileData() {
    TFieldDefs& defs = *FData.GetFieldDefs();
    defs.Add("ID", ftInteger);
    defs.Add("Price", ftFloat);
    defs.Add("Day", ftDate);
    defs.Add("Name", ftString, 20);
    defs.Add("Active", ftBoolean);
    defs.Add("Note", ftWideString, 24);
    FData.SetOnCountRecords(
        [this](TDataSet*, Integer& Count) { Count = static_cast<Integer>(FRows.size()); });
    FData.SetOnGetFieldData([this](TDataSet*, Integer Index, TField* Field, Variant& Value) {
      Value = Cell(Index, Field);
    });
    FData.SetOnSetFieldData([this](TDataSet*, Integer Index, TField* Field, const Variant& Value) {
      Cell(Index, Field) = Value;
    });
    FData.SetOnInsertRecord(
        [this](TDataSet*, Integer Index) { FRows.insert(FRows.begin() + Index, TFileValues{}); });
    FData.SetOnDeleteRecord(
        [this](TDataSet*, Integer Index) { FRows.erase(FRows.begin() + Index); });
  }

  // Opens on every row of the file cases, or on none.
  void Open(bool WithRows) {
    FData.Close();
    FRows.clear();
    FRows.reserve(peers::RowCount);
    if (WithRows) {
      for (int i = 0; i < peers::RowCount; ++i) FRows.push_back(FileValues(i));
    }
    FData.Open();
  }

  TWexData& Data() { return FData; }
  std::size_t RowsHeld() const { return FRows.size(); }

 private:
  Variant& Cell(Integer Index, const TField* Field) {
    return FRows[static_cast<std::size_t>(Index)]
                [static_cast<std::size_t>(Field->GetFieldNo() - 1)];
  }

  TWexData FData{nullptr};
  std::vector<TFileValues> FRows;
};

String CsvFile() {
  return (peers::TempPath("wex-peer-bench") += ".csv").string();
}

void BM_CsvSave(benchmark::State& State) {
  TFileData rows;
  rows.Open(true);
  for (auto _ : State) rows.Data().SaveToFile(CsvFile(), false);
  std::filesystem::remove(CsvFile());
}
BENCHMARK(BM_CsvSave)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_CsvLoad(benchmark::State& State) {
  TFileData rows;
  rows.Open(true);
  rows.Data().SaveToFile(CsvFile(), false);
  for (auto _ : State) {
    State.PauseTiming();
    // The packet keeps the lines saved, which opening would load: the load starts on no rows,
    // as the peer's import into a new table does.
    rows.Data().GetDataPacket()->Clear();
    rows.Open(false);
    State.ResumeTiming();
    rows.Data().LoadFromFile(CsvFile(), false);
  }
  if (rows.RowsHeld() != static_cast<std::size_t>(peers::RowCount))
    State.SkipWithError("the rows did not load as they were saved");
  std::filesystem::remove(CsvFile());
}
BENCHMARK(BM_CsvLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
