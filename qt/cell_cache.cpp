/*
 * Holds rows in two parallel vectors, row numbers and cell blocks, so a lookup compares one
 * number, and any change of size or numbering goes through Rebuild.
 */
#include "qt/cell_cache.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace wexqt {

namespace {

constexpr std::size_t FirstPlaces = 64;

}  // namespace

void TCellCache::Reset(std::size_t Columns) {
  FColumns = Columns;
  FRowAt = {};
  FCells = {};
}

TCellCache::TCell* TCellCache::Find(int Row) {
  if (FRowAt.empty()) return nullptr;
  const std::size_t place = PlaceOf(Row);
  return FRowAt[place] == Row ? Block(place) : nullptr;
}

TCellCache::TCell* TCellCache::Add(int Row) {
  // A power of two, because PlaceOf masks with the size less one: 3 columns give 65536 / 3 =
  // 21845, hence 16384 places.
  const std::size_t most =
      std::bit_floor(std::max<std::size_t>(MaxCells / std::max<std::size_t>(FColumns, 1), 1));
  if (FRowAt.empty()) Rebuild(std::min(FirstPlaces, most), 0, 0);
  // Two rows want one place: the table doubles until they have one each, or it is full size.
  for (int held = FRowAt[PlaceOf(Row)]; held >= 0 && held != Row && FRowAt.size() < most;
       held = FRowAt[PlaceOf(Row)]) {
    Rebuild(FRowAt.size() * 2, 0, 0);
  }
  const std::size_t place = PlaceOf(Row);
  FRowAt[place] = Row;
  return Block(place);
}

void TCellCache::Erase(int Row) {
  if (!Contains(Row)) return;
  // Only the row number goes; the cells stay until the block is filled again.
  FRowAt[PlaceOf(Row)] = -1;
}

void TCellCache::Clear() { std::fill(FRowAt.begin(), FRowAt.end(), -1); }

void TCellCache::Shift(int From, int By) {
  if (!FRowAt.empty()) Rebuild(FRowAt.size(), From, By);
}

void TCellCache::Rebuild(std::size_t Places, int From, int By) {
  std::vector<int> rowAt(Places, -1);
  std::vector<TCell> cells(Places * FColumns);
  for (std::size_t place = 0; place < FRowAt.size(); ++place) {
    int row = FRowAt[place];
    if (row < 0) continue;
    if (row >= From) row += By;
    // Shifted and unshifted rows can meet: with 64 places, Shift(10, 1) makes row 68 row 69, whose
    // place 5 is also row 5's. The one visited last stays, number and cells together.
    const std::size_t to = static_cast<std::size_t>(row) & (Places - 1);
    rowAt[to] = row;
    std::move(Block(place), Block(place) + FColumns,
              cells.begin() + static_cast<std::ptrdiff_t>(to * FColumns));
  }
  FRowAt = std::move(rowAt);
  FCells = std::move(cells);
}

}  // namespace wexqt
