// Saving and loading a TWexData of 1 000 000 rows of six columns (integer, float, date, text,
// Boolean, wide text) to and from a CSV file.
//
// BM_SaveCsv: SaveToFile of every row; BM_LoadCsv: LoadFromFile into a dataset without rows.
// "rows_per_second" is each direction's rate. Beside the full operation each benchmark times,
// once, the two halves of the work on its own, and prints their shares of the full operation's
// time:
//   "editing_%"  the dataset's path: saving, moving from row to row and reading every field's
//                value through the data event; loading, Append, every field's value and Post,
//                which reach the storage through the data events;
//   "text_%"     the conversion between values and text, without any dataset: saving, every
//                value to its text with the process-wide settings, quoted, joined into a line;
//                loading, every line split into its texts and each text read as a value.
// The rest is the file (written beside the old one, flushed and renamed over it; read and
// split into lines), the bulk frame and the glue between the two halves.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/data/wex_data.h"
#include "rtl/classes/string_list.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/system/conversions.h"
#include "rtl/system/datetime.h"
#include "rtl/system/format.h"
#include "rtl/system/format_settings.h"
#include "rtl/system/unicode.h"

namespace {

using namespace rtl;
using namespace wex;

constexpr Integer RowCount = 1'000'000;
constexpr std::size_t ColumnCount = 6;
using TRowValues = std::array<Variant, ColumnCount>;

TRowValues RowValues(Integer I) {
  return {I + 1,
          (I % 1000) * 0.25 + 0.5,
          TDateTime(EncodeDate(2000, 1, 1).Value() + I % 9000),
          Format("Name %d", {I}),
          I % 2 == 0,
          Utf8ToUtf16(Format("Nöte %d, wide", {I}))};
}

// The application's storage behind a TWexData: rows of six values, by field number.
class TBenchData {
 public:
  TBenchData() : FData(std::make_unique<TWexData>(nullptr)) {
    TFieldDefs& defs = *FData->GetFieldDefs();
    defs.Add("ID", ftInteger);
    defs.Add("Price", ftFloat);
    defs.Add("Day", ftDate);
    defs.Add("Name", ftString, 20);
    defs.Add("Active", ftBoolean);
    defs.Add("Note", ftWideString, 24);
    FData->SetOnCountRecords(
        [this](TDataSet*, Integer& Count) { Count = static_cast<Integer>(FRows.size()); });
    FData->SetOnGetFieldData([this](TDataSet*, Integer Index, TField* Field, Variant& Value) {
      Value = Cell(Index, Field);
    });
    FData->SetOnSetFieldData([this](TDataSet*, Integer Index, TField* Field, const Variant& Value) {
      Cell(Index, Field) = Value;
    });
    FData->SetOnInsertRecord(
        [this](TDataSet*, Integer Index) { FRows.insert(FRows.begin() + Index, TRowValues{}); });
    FData->SetOnDeleteRecord(
        [this](TDataSet*, Integer Index) { FRows.erase(FRows.begin() + Index); });
  }

  TWexData& Data() { return *FData; }
  std::vector<TRowValues>& Rows() { return FRows; }

  // Opens the dataset on every row (or on none), backed by File: each save and load empties
  // the packet again, as it does for a dataset with a file.
  void Open(bool WithRows, const String& File) {
    FData->SetFileName(String());
    FData->Close();
    FRows.clear();
    FRows.reserve(RowCount);
    if (WithRows) {
      for (Integer i = 0; i < RowCount; ++i) FRows.push_back(RowValues(i));
    }
    FData->Open();
    FData->SetFileName(File);
  }
  void Close() {
    FData->SetFileName(String());
    FData->Close();
  }

 private:
  Variant& Cell(Integer Index, const TField* Field) {
    return FRows[static_cast<std::size_t>(Index)]
                [static_cast<std::size_t>(Field->GetFieldNo() - 1)];
  }

  std::unique_ptr<TWexData> FData;
  std::vector<TRowValues> FRows;
};

double SecondsOf(const std::function<void()>& Work) {
  const auto start = std::chrono::steady_clock::now();
  Work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

String CsvFile() {
  return (std::filesystem::temp_directory_path() / "wex-exchange-bench.csv").string();
}

void ReportShares(benchmark::State& State, double FullSeconds, double EditingSeconds,
                  double TextSeconds) {
  const double perRun = FullSeconds / static_cast<double>(State.iterations());
  State.counters["rows_per_second"] =
      benchmark::Counter(static_cast<double>(RowCount) * static_cast<double>(State.iterations()),
                         benchmark::Counter::kIsRate);
  State.counters["editing_%"] = 100 * EditingSeconds / perRun;
  State.counters["text_%"] = 100 * TextSeconds / perRun;
}

// --- Saving

// The dataset's half of a save: every row visited, every field's value read.
void ReadEveryValue(TWexData& Data) {
  const TFields& fields = *Data.GetFields();
  Data.DisableControls();
  for (Data.First(); !Data.GetEof(); Data.Next()) {
    for (Integer i = 0; i < fields.GetCount(); ++i)
      benchmark::DoNotOptimize(fields.GetField(i)->GetValue());
  }
  Data.EnableControls();
}

// The text half of a save: the values of every row as the lines of a file.
void WriteEveryLine(const std::vector<TRowValues>& Rows, const TWexLineFormat& Format) {
  for (const TRowValues& row : Rows) {
    String line = Format.QuoteText(IntToStr(row[0].AsInteger()));
    line += Format.Delimiter();
    line += Format.QuoteText(FloatToStr(row[1].AsDouble()));
    line += Format.Delimiter();
    line += Format.QuoteText(DateToStr(row[2].AsDateTime()));
    line += Format.Delimiter();
    line += Format.QuoteText(row[3].AsString());
    line += Format.Delimiter();
    line += Format.QuoteText(row[4].AsBoolean() ? "True" : "");
    line += Format.Delimiter();
    line += Format.QuoteText(Utf16ToUtf8(row[5].AsWideString()));
    Format.TrimTrailingDelimiters(line);
    benchmark::DoNotOptimize(line);
  }
}

void BM_SaveCsv(benchmark::State& State) {
  TBenchData bench;
  const String file = CsvFile();
  bench.Open(true, file);
  double full = 0;
  for (auto _ : State) full += SecondsOf([&] { bench.Data().SaveToFile(file, false); });
  const double editing = SecondsOf([&] { ReadEveryValue(bench.Data()); });
  const double text = SecondsOf(
      [&] { WriteEveryLine(bench.Rows(), bench.Data().GetDataPacket()->GetLineFormat()); });
  ReportShares(State, full, editing, text);
  bench.Close();
  std::filesystem::remove(file);
}

// --- Loading

// The dataset's half of a load: every row appended with its values and posted.
void AppendEveryRow(TWexData& Data, const std::vector<TRowValues>& Rows) {
  const TFields& fields = *Data.GetFields();
  Data.DisableControls();
  for (const TRowValues& row : Rows) {
    Data.Append();
    for (Integer i = 0; i < fields.GetCount(); ++i)
      fields.GetField(i)->SetValue(row[static_cast<std::size_t>(i)]);
    Data.Post();
  }
  Data.EnableControls();
}

// The text half of a load: the lines of a file split into texts, each read as a value.
void ReadEveryLine(const TStrings& Lines, const TWexLineFormat& Format) {
  for (Integer i = 1; i < Lines.GetCount(); ++i) {
    const String line = Lines.Get(i);
    std::string_view rest = line;
    TRowValues row{StrToInt(Format.TakeText(rest)),  StrToFloat(Format.TakeText(rest)),
                   StrToDate(Format.TakeText(rest)), Format.TakeText(rest),
                   !Format.TakeText(rest).empty(),   Utf8ToUtf16(Format.TakeText(rest))};
    benchmark::DoNotOptimize(row);
  }
}

void BM_LoadCsv(benchmark::State& State) {
  TBenchData bench;
  const String file = CsvFile();
  bench.Open(true, file);
  bench.Data().SaveToFile(file, false);
  const std::vector<TRowValues> rows = bench.Rows();
  double full = 0;
  for (auto _ : State) {
    State.PauseTiming();
    bench.Open(false, file);
    State.ResumeTiming();
    full += SecondsOf([&] { bench.Data().LoadFromFile(file, false); });
  }
  // (A False Boolean comes back without a value: it is saved as nothing.)
  if (bench.Rows().size() != rows.size() || bench.Rows().back()[5] != rows.back()[5]) {
    State.SkipWithError("the rows did not load as they were saved");
  }
  bench.Open(false, file);
  const double editing = SecondsOf([&] { AppendEveryRow(bench.Data(), rows); });
  TStringList lines;
  lines.LoadFromFile(file);
  const double text =
      SecondsOf([&] { ReadEveryLine(lines, bench.Data().GetDataPacket()->GetLineFormat()); });
  ReportShares(State, full, editing, text);
  bench.Close();
  std::filesystem::remove(file);
}

}  // namespace

BENCHMARK(BM_SaveCsv)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LoadCsv)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
