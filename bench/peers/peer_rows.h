// The rows every program of bench/peers works on, generated alike in each (a fixed seed), so
// that Wexbase, Qt and SQLite sort, search, save and load the same values.
//
// - The table of the reads, sorts and searches: RowCount rows of an integer ID (the row's
//   number), an integer Key (the numbers 0 to RowCount - 1 shuffled, so every key is unique
//   and the last row's key finds the last row only) and a Name of 12 letters of both cases
//   drawn from a small alphabet, so that many names tie when case is ignored.
// - The rows of the file cases: six columns (integer, float, date, text, Boolean, wide text),
//   a date as its day number from 2000-01-01.
#ifndef WEXBASE_BENCH_PEERS_PEER_ROWS_H
#define WEXBASE_BENCH_PEERS_PEER_ROWS_H

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace peers {

constexpr int RowCount = 1'000'000;
// The rows of a grid's window that the cell reads walk.
constexpr int WindowRows = 1000;

// A path in the temporary folder for this process's files: runs of the benchmarks at the same
// time on one machine do not write over each other's files.
inline std::filesystem::path TempPath(const std::string& Name) {
  return std::filesystem::temp_directory_path() / (Name + "-" + std::to_string(::getpid()));
}

struct TTable {
  std::vector<int> Ids;
  std::vector<int> Keys;
  std::vector<std::string> Names;
};

inline TTable MakeTable() {
  std::mt19937 random(20261231);
  TTable table;
  table.Ids.resize(RowCount);
  std::iota(table.Ids.begin(), table.Ids.end(), 1);
  table.Keys.resize(RowCount);
  std::iota(table.Keys.begin(), table.Keys.end(), 0);
  std::shuffle(table.Keys.begin(), table.Keys.end(), random);
  static constexpr char letters[] = "abcdeABCDE";
  table.Names.reserve(RowCount);
  for (int i = 0; i < RowCount; ++i) {
    std::string name(12, ' ');
    for (char& c : name) c = letters[random() % (sizeof(letters) - 1)];
    table.Names.push_back(std::move(name));
  }
  return table;
}

// One row of the file cases.
struct TFileRow {
  int Id;
  double Price;
  int Day;  // days after 2000-01-01
  std::string Name;
  bool Active;
  std::string Note;  // UTF-8, held as wide text where the program has wide text
};

inline TFileRow FileRow(int I) {
  return {I + 1,      (I % 1000) * 0.25 + 0.5,
          I % 9000,   "Name " + std::to_string(I),
          I % 2 == 0, "N\xC3\xB6te " + std::to_string(I) + ", wide"};
}

}  // namespace peers

#endif  // WEXBASE_BENCH_PEERS_PEER_ROWS_H
