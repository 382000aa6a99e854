// Qt's side of the peer comparison (bench/peers/README.md): a QAbstractTableModel over the rows
// of peer_rows.h, read cell by cell, sorted through a QSortFilterProxyModel and searched with
// match(), under the names Wexbase's side gives the same work.
#include <benchmark/benchmark.h>
#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVariant>

#include <chrono>
#include <vector>

#include "bench/peers/peer_rows.h"

namespace {

using TClock = std::chrono::steady_clock;

// The table as an application's model: integers as integers, names as QStrings.
class TTableModel : public QAbstractTableModel {
 public:
  // The names are converted from std::string once, here, so that data() returns a QString sharing
  // its text's block instead of converting and allocating at every read.
  TTableModel() : FTable(peers::MakeTable()) {
    FNames.reserve(peers::RowCount);
    for (const std::string& name : FTable.Names) FNames.push_back(QString::fromStdString(name));
  }

  int rowCount(const QModelIndex& Parent) const override {
    // A valid parent is a cell, and a cell in a table has no children; without the 0 the model
    // would read as a tree.
    return Parent.isValid() ? 0 : peers::RowCount;
  }
  int columnCount(const QModelIndex& Parent) const override { return Parent.isValid() ? 0 : 3; }
  QVariant data(const QModelIndex& Index, int Role) const override {
    // match() below asks for the display role, and the proxy sorts on it by default; other roles
    // get an empty QVariant.
    if (Role != Qt::DisplayRole && Role != Qt::EditRole) return {};
    // Index must be valid: the row of an invalid one is -1, which the cast turns into a huge
    // subscript.
    const auto row = static_cast<std::size_t>(Index.row());
    switch (Index.column()) {
      case 0:
        return FTable.Ids[row];
      case 1:
        return FTable.Keys[row];
      default:
        return FNames[row];
    }
  }

  const peers::TTable& Table() const { return FTable; }

 private:
  peers::TTable FTable;
  std::vector<QString> FNames;
};

void BM_CellRead(benchmark::State& State) {
  TTableModel model;
  for (auto _ : State) {
    long long sum = 0;
    for (int row = 0; row < peers::WindowRows; ++row) sum += model.index(row, 1).data().toInt();
    benchmark::DoNotOptimize(sum);
  }
  // The rows read over all iterations are divided by the time and the rate is inverted, giving
  // seconds per read: 50 rows in 1 us would show as 20 ns.
  State.counters["per_read"] =
      benchmark::Counter(peers::WindowRows, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}
BENCHMARK(BM_CellRead);

// One sort of the million rows through the proxy, timed alone; the proxy starts unsorted.
void SortBy(benchmark::State& State, int Column, bool Text) {
  TTableModel model;
  for (auto _ : State) {
    QSortFilterProxyModel proxy;
    // Both settings affect only the comparison of strings, so the integer key is sorted without
    // them.
    if (Text) {
      proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
      proxy.setSortLocaleAware(true);
    }
    proxy.setSourceModel(&model);
    const TClock::time_point start = TClock::now();
    proxy.sort(Column, Qt::AscendingOrder);
    // The cases are registered with UseManualTime, so this span alone is reported, without the
    // proxy's making and destruction.
    State.SetIterationTime(std::chrono::duration<double>(TClock::now() - start).count());
  }
}
void BM_SortByIntKey(benchmark::State& State) { SortBy(State, 1, false); }
void BM_SortByTextKey(benchmark::State& State) { SortBy(State, 2, true); }
BENCHMARK(BM_SortByIntKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SortByTextKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LocateLastRow(benchmark::State& State) {
  TTableModel model;
  const int lastKey = model.Table().Keys.back();
  for (auto _ : State) {
    // The search starts at row 0 and stops at the first hit, so reaching the last row compares the
    // key of every row.
    const QModelIndexList found =
        model.match(model.index(0, 1), Qt::DisplayRole, lastKey, 1, Qt::MatchExactly);
    // An equal key in an earlier row would end the search there and fail this check, so the last
    // key must be unique.
    if (found.size() != 1 || found.front().row() != peers::RowCount - 1)
      State.SkipWithError("the last row was not found");
  }
}
BENCHMARK(BM_LocateLastRow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Made before any model and alive until they are gone; it keeps a reference to argc, which
  // Initialize then changes as it takes out its own flags.
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
