// TWexSortKeys: the key values of every row, held for one full sort of a TWexCustomData, for
// the engine's own sources only.
//
// Each row's value of each key field is fetched once (with IndexFieldState True) instead of on
// every comparison, and held in a column of its own kind: whole numbers, doubles, text sort
// keys (TryAnsiTextSortKey), each with Null and empty as the least value, or, for any other
// mix of kinds, the values themselves compared through CompareValues. Two rows then compare
// exactly as CompareValues compares their fetched values, ties included, so the same quicksort
// gives the same order. While the keys are held, the dataset's CompareRecords reads them
// (TScope); repairs after a post or delete fetch as before.
//
// The columns take at most MaxBytes together; a sort whose keys would take more holds none,
// and its comparisons fetch as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "rtl/system/variant.h"

namespace wex {

class TWexCustomData;

class TWexSortKeys {
 public:
  static constexpr std::size_t MaxBytes = std::size_t{512} << 20;

  // Fetches the keys of record indexes 0 .. Count - 1 of DataSet's key fields.
  TWexSortKeys(TWexCustomData& DataSet, rtl::Integer Count);
  ~TWexSortKeys();
  TWexSortKeys(const TWexSortKeys&) = delete;
  TWexSortKeys& operator=(const TWexSortKeys&) = delete;

  // False when there are no key fields or the keys would take more than MaxBytes.
  bool IsHeld() const { return FHeld; }
  // The order of two record indexes by key field Key (ascending): -1, 0 or 1. Inline: a sort
  // makes n log n of these calls.
  rtl::Integer Compare(std::size_t Key, rtl::Integer Index1, rtl::Integer Index2) const {
    const TColumn& column = FColumns[Key];
    const auto a = static_cast<std::size_t>(Index1);
    const auto b = static_cast<std::size_t>(Index2);
    switch (column.Kind) {
      case kWhole:
      case kDouble:
        // Null and empty rank equal to each other and before every value.
        if (column.HasAbsent && (!column.Present[a] || !column.Present[b]))
          return Order(column.Present[a], column.Present[b]);
        return column.Kind == kWhole ? Order(column.Wholes[a], column.Wholes[b])
                                     : Order(column.Doubles[a], column.Doubles[b]);
      case kText:
        // Most pairs differ in their first eight bytes, held beside the row numbers' order.
        if (column.Prefixes[a] != column.Prefixes[b])
          return Order(column.Prefixes[a], column.Prefixes[b]);
        return Order(TextKey(column, a).compare(TextKey(column, b)), 0);
      case kValue:
        break;
    }
    return CompareValues(column.Values[a], column.Values[b]);
  }
  // The memory the columns take.
  std::size_t GetBytes() const;

  // Makes DataSet's CompareRecords read Keys while it lives.
  class TScope {
   public:
    TScope(TWexCustomData& DataSet, const TWexSortKeys& Keys);
    ~TScope();
    TScope(const TScope&) = delete;
    TScope& operator=(const TScope&) = delete;

   private:
    TWexCustomData& FDataSet;
  };

 private:
  enum TKind : std::uint8_t { kWhole, kDouble, kText, kValue };
  struct TColumn {
    TKind Kind = kWhole;
    // Per row, for kWhole and kDouble: whether it has a value (only when some row has none),
    // and the value.
    bool HasAbsent = false;
    std::vector<std::uint8_t> Present;
    std::vector<rtl::Int64> Wholes;
    std::vector<double> Doubles;
    // kText: the keys one after another; key r is Pool[Offsets[r] .. Offsets[r + 1]), and its
    // first eight bytes, most significant first and padded with zeros, are Prefixes[r] (equal
    // prefixes leave the order to the whole keys).
    std::vector<std::uint64_t> Prefixes;
    std::vector<char> Pool;
    std::vector<std::uint32_t> Offsets;
    // kValue: the fetched values.
    std::vector<rtl::Variant> Values;
  };

  // Holds Values (one key's fetched values) in the narrowest column that orders them alike.
  static TColumn ColumnOf(std::vector<rtl::Variant>&& Values);
  static std::size_t BytesOf(const TColumn& Column);
  static std::string_view TextKey(const TColumn& Column, std::size_t Row) {
    return {Column.Pool.data() + Column.Offsets[Row],
            Column.Offsets[Row + 1] - Column.Offsets[Row]};
  }
  template <class T>
  static rtl::Integer Order(const T& A, const T& B) {
    return (A > B) - (A < B);
  }
  // The dataset's CompareValues, for the values held as they were fetched.
  rtl::Integer CompareValues(const rtl::Variant& A, const rtl::Variant& B) const;

  TWexCustomData& FDataSet;
  std::vector<TColumn> FColumns;
  bool FHeld = false;
};

}  // namespace wex
