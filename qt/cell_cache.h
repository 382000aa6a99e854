// TCellCache: the cells TDataSetModel has read, kept by row so that a view reads them again
// without asking the dataset.
//
// A row's cells lie together in one block of the table, and a row's place in the table is its
// number modulo the table's size: finding a row is one look, and a row read overwrites the
// cells of its place instead of allocating. The table starts small and doubles whenever two
// rows want one place, until it holds MaxCells cells; from then on a row read replaces the row
// that held its place.
#pragma once

#include <QString>
#include <QVariant>
#include <cstddef>
#include <vector>

namespace wexqt {

class TCellCache {
 public:
  // One cell as it was read: the text and value the roles answer.
  struct TCell {
    QString DisplayText;
    QVariant Value;
    bool IsNull = true;
  };

  static constexpr std::size_t MaxCells = 1 << 16;

  // Forgets every row and frees the table, for rows of Columns cells.
  void Reset(std::size_t Columns);
  // Row's cells (one per column), or nil when they are not kept.
  TCell* Find(int Row);
  bool Contains(int Row) const { return FRowAt.empty() ? false : FRowAt[PlaceOf(Row)] == Row; }
  // The block for Row's cells, which the caller fills in full; the row that held the place is
  // forgotten. Cells found before may move.
  TCell* Add(int Row);
  void Erase(int Row);
  // Forgets every row; the table keeps its size.
  void Clear();
  // The rows from From on are the rows By further (a row was inserted or deleted before them).
  void Shift(int From, int By);

 private:
  std::size_t PlaceOf(int Row) const { return static_cast<std::size_t>(Row) & (FRowAt.size() - 1); }
  TCell* Block(std::size_t Place) { return FCells.data() + Place * FColumns; }
  // Makes the table Places large and puts every kept row in its place there.
  void Rebuild(std::size_t Places, int From, int By);

  std::size_t FColumns = 0;
  std::vector<int> FRowAt;    // by place: the row held there, or -1
  std::vector<TCell> FCells;  // by place: FColumns cells
};

}  // namespace wexqt
