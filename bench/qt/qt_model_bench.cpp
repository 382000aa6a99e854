// TDataSetModel over a TWexData beside Qt's own QSortFilterProxyModel over a plain
// QAbstractTableModel of the same rows, doing what a person does to a QTableView: a header
// click that sorts by an integer and by a text column, a filter switched on and off, and a page
// scrolled into view (every cell of it read, as the view paints it). Each iteration times both;
// the manual time is the Wexbase model's and "ratio_to_proxy" is its time over the proxy's.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QSortFilterProxyModel>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/data/wex_data.h"
#include "qt/data_set_model.h"

namespace {

using namespace rtl;
using TClock = std::chrono::steady_clock;

constexpr int RowCount = 100'000;
constexpr int PageRows = 30;

struct TRow {
  int ID;
  std::string Name;
  int Age;
};

const std::vector<TRow>& Rows() {
  static const std::vector<TRow> rows = [] {
    std::vector<TRow> made;
    made.reserve(RowCount);
    for (int i = 0; i < RowCount; ++i) {
      // Names in no order: a text sort has real work to do.
      made.push_back({i + 1, "N" + std::to_string((i * 7919) % RowCount), 18 + (i * 31) % 70});
    }
    return made;
  }();
  return rows;
}

// What an application writes by hand for Qt's proxy: a table model over the same vector.
class TRowsModel : public QAbstractTableModel {
 public:
  int rowCount(const QModelIndex& Parent) const override {
    return Parent.isValid() ? 0 : static_cast<int>(Rows().size());
  }
  int columnCount(const QModelIndex& Parent) const override { return Parent.isValid() ? 0 : 3; }
  QVariant data(const QModelIndex& Index, int Role) const override {
    if (Role != Qt::DisplayRole && Role != Qt::EditRole) return {};
    const TRow& row = Rows()[static_cast<std::size_t>(Index.row())];
    switch (Index.column()) {
      case 0: return row.ID;
      case 1: return QString::fromStdString(row.Name);
      default: return row.Age;
    }
  }
};

// Both sides, made once: the proxy sorts and filters on the display role. The dataset's filter
// asks for a '7' in the name, as the proxy's fixed string "7" does.
struct TSides {
  TSides() : Data(new wex::TWexData(&Owner)) {
    Rows();  // made before either side is timed
    Data->GetFieldDefs()->Add("ID", ftInteger);
    Data->GetFieldDefs()->Add("Name", ftString, 16);
    Data->GetFieldDefs()->Add("Age", ftInteger);
    Data->SetOnCountRecords([](TDataSet*, Integer& Count) { Count = RowCount; });
    Data->SetOnGetFieldData([](TDataSet*, Integer Index, TField* Field, Variant& Value) {
      const TRow& row = Rows()[static_cast<std::size_t>(Index)];
      switch (Field->GetFieldNo()) {
        case 1: Value = row.ID; break;
        case 2: Value = row.Name; break;
        default: Value = row.Age; break;
      }
    });
    Data->SetOnFilterRecord([](TDataSet* DataSet, bool& Accept) {
      Accept = DataSet->FieldByName("Name")->GetAsString().find('7') != String::npos;
    });
    Data->Open();
    Model.SetDataSet(Data);
    Proxy.setSourceModel(&Plain);
    Proxy.setFilterKeyColumn(1);
    // Texts compare as the dataset compares them: case-insensitively, by the locale.
    Proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
    Proxy.setSortLocaleAware(true);
  }

  TComponent Owner{nullptr};
  wex::TWexData* Data;
  wexqt::TDataSetModel Model;
  TRowsModel Plain;
  QSortFilterProxyModel Proxy;
};

TSides& Sides() {
  static int argc = 1;
  static char name[] = "qt_model_bench";
  static char* argv[] = {name, nullptr};
  // The application object that Qt's models need; made once, never destroyed.
  [[maybe_unused]] static QCoreApplication* app = new QCoreApplication(argc, argv);
  static TSides* sides = new TSides;
  return *sides;
}

// Reads every cell of the page from First, as a view paints it.
void ReadPage(const QAbstractItemModel& Model, int First) {
  for (int row = First; row < std::min(First + PageRows, Model.rowCount()); ++row) {
    for (int column = 0; column < Model.columnCount(); ++column) {
      benchmark::DoNotOptimize(Model.data(Model.index(row, column)));
    }
  }
}

double Seconds(TClock::duration Duration) { return std::chrono::duration<double>(Duration).count(); }

// Times Ours and Theirs once each per iteration and reports both.
template <class Ours, class Theirs>
void Compare(benchmark::State& State, Ours&& OursStep, Theirs&& TheirsStep) {
  double ours = 0;
  double theirs = 0;
  for (auto _ : State) {
    const auto start = TClock::now();
    OursStep();
    const auto middle = TClock::now();
    TheirsStep();
    const auto end = TClock::now();
    ours += Seconds(middle - start);
    theirs += Seconds(end - middle);
    State.SetIterationTime(Seconds(middle - start));
  }
  State.counters["proxy_ms"] = theirs * 1000 / static_cast<double>(State.iterations());
  State.counters["ratio_to_proxy"] = ours / theirs;
}

// A header click on Column: ascending, then descending on the next click; the top page shows.
void SortByHeader(benchmark::State& State, int Column) {
  TSides& sides = Sides();
  int click = 0;
  Compare(
      State,
      [&] {
        sides.Model.sort(Column, click % 2 == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
        ReadPage(sides.Model, 0);
      },
      [&] {
        sides.Proxy.sort(Column, click % 2 == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
        ReadPage(sides.Proxy, 0);
        ++click;
      });
  sides.Model.sort(-1);
  sides.Proxy.sort(-1);
}

void BM_SortByIntColumn(benchmark::State& State) { SortByHeader(State, 2); }
void BM_SortByTextColumn(benchmark::State& State) { SortByHeader(State, 1); }

// The filter box gets a text and is emptied again; the top page shows each time.
void BM_FilterOnAndOff(benchmark::State& State) {
  TSides& sides = Sides();
  auto showTop = [](QAbstractItemModel& Model) {
    // A view fetches as many rows as it shows.
    while (Model.rowCount() < PageRows && Model.canFetchMore(QModelIndex())) {
      Model.fetchMore(QModelIndex());
    }
    ReadPage(Model, 0);
  };
  Compare(
      State,
      [&] {
        sides.Data->SetFiltered(true);
        showTop(sides.Model);
        sides.Data->SetFiltered(false);
        showTop(sides.Model);
      },
      [&] {
        sides.Proxy.setFilterFixedString("7");
        showTop(sides.Proxy);
        sides.Proxy.setFilterFixedString(QString());
        showTop(sides.Proxy);
      });
}

// Scrolling: the next page comes into view, every cell of it read once.
void BM_ScrollAPage(benchmark::State& State) {
  TSides& sides = Sides();
  int first = 0;
  Compare(
      State, [&] { ReadPage(sides.Model, first); },
      [&] {
        ReadPage(sides.Proxy, first);
        first = (first + PageRows) % (RowCount - PageRows);
      });
}

BENCHMARK(BM_SortByIntColumn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_SortByTextColumn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_FilterOnAndOff)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_ScrollAPage)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
