// What a TWexList over a million application objects costs, next to its peers in the same run:
//
// - BM_CellRead: one cell read that fires the data event, through a TWexList (the provider takes
//   the row's object and reads its property through the reflection facility) and through a
//   TWexData whose OnGetFieldData calls the getter of the same object. "list_ns_per_cell" and
//   "wexdata_ns_per_cell" are the two, "direct_ns_per_cell" a plain call of the getter over the
//   same objects (the floor), "ratio_to_wexdata" the first over the second. The reads walk the
//   rows of a data link's window of 1 000 buffers, moved across the million objects.
// - BM_SortBy…: sorting the million objects by an integer property and by a text property;
//   "ratio_to_wexdata" is the list's sort over the same sort of a TWexData that reads the same
//   objects' values in its OnGetFieldData.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "core/list/wex_typed_data_set.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/typinfo/register.h"

namespace {

using namespace rtl;
using namespace wex;
using TClock = std::chrono::steady_clock;

constexpr Integer ObjectCount = 1'000'000;
constexpr Integer WindowRows = 1000;

double Seconds(TClock::duration Duration) {
  return std::chrono::duration<double>(Duration).count();
}

// The application's class: a number and a name behind getters.
class TBenchItem : public TObject {
  RTL_DECLARE_CLASS(TBenchItem, TObject)

 public:
  Integer GetNumber() const { return FNumber; }
  void SetNumber(Integer Value) { FNumber = Value; }
  const String& GetName() const { return FName; }
  void SetName(const String& Value) { FName = Value; }

 private:
  Integer FNumber = 0;
  String FName;
};

RTL_IMPLEMENT_CLASS(TBenchItem)
RTL_PUBLISHED(TBenchItem) {
  P.Property("Number", &TBenchItem::GetNumber, &TBenchItem::SetNumber);
  P.Property("Name", &TBenchItem::GetName, &TBenchItem::SetName);
}

// Random texts of 6 to 12 letters of both cases, so that case-insensitive ties occur too.
String RandomText(std::mt19937& Random) {
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  String text(6 + Random() % 7, ' ');
  for (char& c : text) c = letters[Random() % (sizeof(letters) - 1)];
  return text;
}

// A million items in random order, shown by a TWexList and by a TWexData of the same two
// columns whose events read the items' getters.
class TItems {
 public:
  TItems() : FList(true) {
    std::mt19937 random(1);
    for (Integer i = 0; i < ObjectCount; ++i) {
      auto* item = new TBenchItem;
      item->SetNumber(static_cast<Integer>(random() % ObjectCount));
      item->SetName(RandomText(random));
      FList.Add(item);
    }
    FListDataSet = TWexList::CreateFor(nullptr, &FList, TBenchItem::StaticClass());
    FListDataSet->Open();

    FData = std::make_unique<TWexData>(nullptr);
    FData->GetFieldDefs()->Add("Number", ftInteger);
    FData->GetFieldDefs()->Add("Name", ftString, 80);
    FData->SetOnCountRecords([this](TDataSet*, Integer& Count) { Count = FList.GetCount(); });
    FData->SetOnGetFieldData([this](TDataSet*, Integer Index, TField* Field, Variant& Data) {
      const TBenchItem* item = Item(Index);
      if (Field->GetFieldNo() == 1) {
        Data = item->GetNumber();
      } else {
        Data = item->GetName();
      }
    });
    FData->Open();
  }
  ~TItems() { delete FListDataSet; }

  const TBenchItem* Item(Integer Index) const {
    return static_cast<const TBenchItem*>(FList.GetItem(Index));
  }
  TDataSet& List() { return *FListDataSet; }
  TWexCustomData& ListData() { return *FListDataSet; }
  TWexData& Data() { return *FData; }

 private:
  TObjectList FList;
  TWexList* FListDataSet;
  std::unique_ptr<TWexData> FData;
};

// A link's window of WindowRows buffered rows over a dataset.
class TWindow {
 public:
  explicit TWindow(TDataSet& DataSet) : FDataSet(DataSet), FSource(nullptr) {
    FSource.SetDataSet(&DataSet);
    FLink.SetBufferCount(WindowRows);
    FLink.SetDataSource(&FSource);
    FField = DataSet.FieldByName("Number");
  }

  // Fills the window with rows around RecNo, fetched afresh: their slots are empty.
  void MoveTo(Integer RecNo) { FDataSet.SetRecNo(RecNo); }
  // Reads the field of every row of the window.
  Int64 ReadAll() {
    Int64 sum = 0;
    for (Integer row = 0; row < WindowRows; ++row) {
      FLink.SetActiveRecord(row);
      sum += FField->GetAsInteger();
    }
    return sum;
  }

 private:
  TDataSet& FDataSet;
  TDataSource FSource;
  TDataLink FLink;
  TField* FField;
};

// The seconds one pass of reads over every window position takes, the window moved before
// each (not timed).
double ReadSeconds(TWindow& Window, Integer Passes) {
  double seconds = 0;
  for (Integer pass = 0; pass < Passes; ++pass) {
    Window.MoveTo(1 + (pass * WindowRows) % (ObjectCount - WindowRows));
    const TClock::time_point start = TClock::now();
    benchmark::DoNotOptimize(Window.ReadAll());
    seconds += Seconds(TClock::now() - start);
  }
  return seconds;
}

double DirectSeconds(const TItems& Items, Integer Passes) {
  const TClock::time_point start = TClock::now();
  Int64 sum = 0;
  for (Integer pass = 0; pass < Passes; ++pass) {
    const Integer first = (pass * WindowRows) % (ObjectCount - WindowRows);
    for (Integer i = first; i < first + WindowRows; ++i) {
      const TBenchItem* item = Items.Item(i);
      benchmark::DoNotOptimize(item);
      sum += item->GetNumber();
    }
  }
  benchmark::DoNotOptimize(sum);
  return Seconds(TClock::now() - start);
}

void BM_CellRead(benchmark::State& State) {
  TItems items;
  TWindow list(items.List());
  TWindow data(items.Data());
  constexpr Integer passes = 1000;
  double listSeconds = 0;
  double dataSeconds = 0;
  double directSeconds = 0;
  for (auto _ : State) {
    const double seconds = ReadSeconds(list, passes);
    State.SetIterationTime(seconds);
    listSeconds += seconds;
    dataSeconds += ReadSeconds(data, passes);
    directSeconds += DirectSeconds(items, passes);
  }
  const double cells = static_cast<double>(State.iterations()) * passes * WindowRows;
  State.counters["list_ns_per_cell"] = listSeconds * 1e9 / cells;
  State.counters["wexdata_ns_per_cell"] = dataSeconds * 1e9 / cells;
  State.counters["direct_ns_per_cell"] = directSeconds * 1e9 / cells;
  State.counters["ratio_to_wexdata"] = listSeconds / dataSeconds;
}
BENCHMARK(BM_CellRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

double SortSeconds(TWexCustomData& DataSet, const char* FieldName) {
  DataSet.SetIndexFieldNames("");
  const TClock::time_point start = TClock::now();
  DataSet.SetIndexFieldNames(FieldName);
  return Seconds(TClock::now() - start);
}

void BM_SortBy(benchmark::State& State, const char* FieldName) {
  TItems items;
  double listSeconds = 0;
  double dataSeconds = 0;
  for (auto _ : State) {
    const double seconds = SortSeconds(items.ListData(), FieldName);
    State.SetIterationTime(seconds);
    listSeconds += seconds;
    dataSeconds += SortSeconds(items.Data(), FieldName);
  }
  State.counters["ratio_to_wexdata"] = listSeconds / dataSeconds;
}

void BM_SortByIntegerProperty(benchmark::State& State) { BM_SortBy(State, "Number"); }
void BM_SortByTextProperty(benchmark::State& State) { BM_SortBy(State, "Name"); }

BENCHMARK(BM_SortByIntegerProperty)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortByTextProperty)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
