// SQLite's side of the peer comparison (bench/peers/README.md): the six columns of the file
// cases in a database made through the C API, written as CSV by the sqlite3 shell and read
// back by its .import, under the names Wexbase's side gives the same work. The shell runs as
// a person would run it; its start-up is part of the time, as opening the file is of ours.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/peers/peer_rows.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() { return peers::TempPath("wex-peer-sqlite"); }
fs::path Database() { return Folder() / "rows.db"; }
fs::path CsvFile() { return Folder() / "rows.csv"; }

void Check(int Result, sqlite3* Db) {
  if (Result != SQLITE_OK && Result != SQLITE_DONE && Result != SQLITE_ROW)
    throw std::runtime_error(sqlite3_errmsg(Db));
}

std::string DayText(int Day) {
  std::tm date{};
  date.tm_year = 100;
  date.tm_mday = 1 + Day;
  std::mktime(&date);  // normalises the day into month and year
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &date);
  return text;
}

// The file cases' rows as a table "t" of a new database file.
void MakeDatabase() {
  fs::create_directories(Folder());
  fs::remove(Database());
  sqlite3* db = nullptr;
  Check(sqlite3_open(Database().c_str(), &db), db);
  Check(sqlite3_exec(db,
                     "CREATE TABLE t(ID INTEGER, Price REAL, Day TEXT, Name TEXT, Active INTEGER,"
                     " Note TEXT); BEGIN",
                     nullptr, nullptr, nullptr),
        db);
  sqlite3_stmt* insert = nullptr;
  Check(sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?,?,?,?,?,?)", -1, &insert, nullptr), db);
  for (int i = 0; i < peers::RowCount; ++i) {
    const peers::TFileRow row = peers::FileRow(i);
    const std::string day = DayText(row.Day);
    sqlite3_bind_int(insert, 1, row.Id);
    sqlite3_bind_double(insert, 2, row.Price);
    sqlite3_bind_text(insert, 3, day.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, row.Name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 5, row.Active ? 1 : 0);
    sqlite3_bind_text(insert, 6, row.Note.c_str(), -1, SQLITE_TRANSIENT);
    Check(sqlite3_step(insert), db);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
  sqlite3_close(db);
}

void Run(benchmark::State& State, const std::string& Command) {
  if (std::system(Command.c_str()) != 0) State.SkipWithError(("failed: " + Command).c_str());
}

// The shell's CSV output of every row, with a header line as ours has.
void BM_CsvSave(benchmark::State& State) {
  MakeDatabase();
  for (auto _ : State) {
    Run(State, "sqlite3 -batch -csv -header '" + Database().string() + "' 'SELECT * FROM t;' > '" +
                   CsvFile().string() + "'");
  }
  fs::remove_all(Folder());
}
BENCHMARK(BM_CsvSave)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The shell's .import of that file into a new table of an in-memory database; the header line
// names the columns.
void BM_CsvLoad(benchmark::State& State) {
  MakeDatabase();
  Run(State, "sqlite3 -batch -csv -header '" + Database().string() + "' 'SELECT * FROM t;' > '" +
                 CsvFile().string() + "'");
  for (auto _ : State) {
    Run(State, "sqlite3 -batch :memory: '.import --csv " + CsvFile().string() +
                   " t' 'SELECT count(*) FROM t;' > /dev/null");
  }
  fs::remove_all(Folder());
}
BENCHMARK(BM_CsvLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
