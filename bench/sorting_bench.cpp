// Sorting a TWexData of a million rows by one key, and keeping it sorted through posts.
//
// BM_SortBy…: one sort by an integer key or by a text key (case-insensitive, locale-aware).
//   "data_events" counts the OnGetFieldData calls of one sort (each row's key is fetched once
//   and held for the sort), "ratio_to_std_sort" is the sort's time over the time of
//   std::sort ordering the same permutation with the same comparison (CompareValues) on keys
//   extracted beforehand: the floor for a sort that permutes record indexes.
// BM_Post…: posting an edit of the key, or an insert, in the sorted million rows;
//   "comparisons" counts the row comparisons of one post (a bisection of about log2 n), which
//   shows that the post repairs the order instead of sorting again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"

namespace {

using namespace rtl;
using namespace wex;
using TClock = std::chrono::steady_clock;

constexpr Integer RowCount = 1'000'000;

double Seconds(TClock::duration Duration) {
  return std::chrono::duration<double>(Duration).count();
}

// Random texts of 6 to 12 letters of both cases, so that case-insensitive ties occur too.
String RandomText(std::mt19937& Random) {
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  String text(6 + Random() % 7, ' ');
  for (char& c : text) c = letters[Random() % (sizeof(letters) - 1)];
  return text;
}

// A TWexData of columns Number (integer) and Name (text) over a million rows in random order.
// The storage keeps each column as variants, so that handing a value out is a copy without
// allocation (texts share their block), and finds the column by the field's number.
class TSortedRows {
 public:
  TSortedRows() {
    std::mt19937 random(1);
    FColumns[0].reserve(RowCount + 4096);
    FColumns[1].reserve(RowCount + 4096);
    std::vector<Integer> numbers(RowCount);
    std::iota(numbers.begin(), numbers.end(), 0);
    std::shuffle(numbers.begin(), numbers.end(), random);
    for (Integer i = 0; i < RowCount; ++i) {
      FColumns[0].push_back(numbers[static_cast<std::size_t>(i)]);
      FColumns[1].push_back(RandomText(random));
    }
    FData.GetFieldDefs()->Add("Number", ftInteger);
    FData.GetFieldDefs()->Add("Name", ftString, 12);
    FData.SetOnCountRecords(
        [this](TDataSet*, Integer& Count) { Count = static_cast<Integer>(FColumns[0].size()); });
    FData.SetOnGetFieldData([this](TDataSet*, Integer Index, TField* Field, Variant& Data) {
      ++FEvents;
      if (FData.GetIndexFieldState()) ++FKeyFetches;
      Data = Column(Field)[static_cast<std::size_t>(Index)];
    });
    FData.SetOnSetFieldData([this](TDataSet*, Integer Index, TField* Field, const Variant& Data) {
      Column(Field)[static_cast<std::size_t>(Index)] = Data;
    });
    FData.SetOnInsertRecord([this](TDataSet*, Integer Index) {
      for (std::vector<Variant>& column : FColumns) column.insert(column.begin() + Index, Null());
    });
    FData.Open();
  }

  TWexData& Data() { return FData; }
  long Events() const { return FEvents; }
  // Each row comparison fetches the key of both rows.
  long Comparisons() const { return FKeyFetches / 2; }
  void ResetEvents() {
    FEvents = 0;
    FKeyFetches = 0;
  }

  // std::sort of the record indexes by the keys of one column, extracted beforehand, with the
  // dataset's own value comparison.
  double StdSortSeconds(const char* FieldName) {
    const std::vector<Variant>& keys = Column(FData.FieldByName(FieldName));
    std::vector<Integer> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    const TClock::time_point start = TClock::now();
    std::sort(order.begin(), order.end(), [&](Integer A, Integer B) {
      return FData.CompareValues(keys[static_cast<std::size_t>(A)],
                                 keys[static_cast<std::size_t>(B)]) < 0;
    });
    const double seconds = Seconds(TClock::now() - start);
    benchmark::DoNotOptimize(order.data());
    return seconds;
  }

 private:
  std::vector<Variant>& Column(const TField* Field) {
    return FColumns[static_cast<std::size_t>(Field->GetFieldNo() - 1)];
  }

  TWexData FData{nullptr};
  std::vector<Variant> FColumns[2];
  long FEvents = 0;
  long FKeyFetches = 0;
};

void BM_SortBy(benchmark::State& State, const char* FieldName) {
  TSortedRows rows;
  TWexData& data = rows.Data();
  double sorting = 0;
  double floor = 0;
  for (auto _ : State) {
    data.SetIndexFieldNames("");
    rows.ResetEvents();
    const TClock::time_point start = TClock::now();
    data.SetIndexFieldNames(FieldName);
    const double seconds = Seconds(TClock::now() - start);
    State.SetIterationTime(seconds);
    sorting += seconds;
    floor += rows.StdSortSeconds(FieldName);
  }
  State.counters["data_events"] = static_cast<double>(rows.Events());
  State.counters["ratio_to_std_sort"] = sorting / floor;
}

void BM_SortByIntegerKey(benchmark::State& State) { BM_SortBy(State, "Number"); }
void BM_SortByTextKey(benchmark::State& State) { BM_SortBy(State, "Name"); }

// Posts in the million rows sorted by Number: a changed key, or a new row; "comparisons" is
// the average per post.
template <class TPost>
void BM_PostSorted(benchmark::State& State, TPost&& Post) {
  TSortedRows rows;
  TWexData& data = rows.Data();
  data.SetIndexFieldNames("Number");
  TField* number = data.FieldByName("Number");
  std::mt19937 random(2);
  long comparisons = 0;
  for (auto _ : State) {
    State.PauseTiming();
    const Integer recNo = static_cast<Integer>(1 + random() % RowCount);
    const Integer key = static_cast<Integer>(random() % RowCount);
    data.SetRecNo(recNo);
    State.ResumeTiming();
    rows.ResetEvents();
    Post(data, number, key);
    comparisons += rows.Comparisons();
  }
  State.counters["comparisons"] =
      benchmark::Counter(static_cast<double>(comparisons), benchmark::Counter::kAvgIterations);
}

void BM_PostKeyEdit(benchmark::State& State) {
  BM_PostSorted(State, [](TWexData& Data, TField* Number, Integer Key) {
    Data.Edit();
    Number->SetAsInteger(Key);
    Data.Post();
  });
}

void BM_PostInsert(benchmark::State& State) {
  BM_PostSorted(State, [](TWexData& Data, TField* Number, Integer Key) {
    Data.Insert();
    Number->SetAsInteger(Key);
    Data.Post();
  });
}

BENCHMARK(BM_SortByIntegerKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortByTextKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PostKeyEdit)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_PostInsert)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
