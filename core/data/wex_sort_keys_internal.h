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
// While the dataset's CompareRecords is its own, the index list may sort the rows' leads
// instead (TLead: a row's first key as 64 ordered bits beside its record index), compared
// inline, with the columns read only where two leads tie: CompareLeads answers what comparing
// the two rows through the list would.
//
// The columns and the leads take at most MaxBytes together; a sort whose keys would take more
// holds none, and its comparisons fetch as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "rtl/system/variant.h"

namespace wex {

class TWexCustomData;

// -Value, also for the one value whose negation does not fit: an order turned by a descending
// key or by Reversed.
inline rtl::Integer Negated(rtl::Integer Value) {
  return Value == std::numeric_limits<rtl::Integer>::min()
             ? std::numeric_limits<rtl::Integer>::max()
             : -Value;
}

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
  // What the dataset's own CompareRecords answers for two record indexes while the keys are
  // held: the order by the first key that tells them apart, negated for a descending key and
  // again while Reversed. Inline: a sort makes n log n of these calls.
  rtl::Integer Compare(rtl::Integer Index1, rtl::Integer Index2) const {
    const auto a = static_cast<std::size_t>(Index1);
    const auto b = static_cast<std::size_t>(Index2);
    for (const TColumn& column : FColumns) {
      rtl::Integer order = Compare(column, a, b);
      if (order == 0) continue;
      if (column.Descending) order = Negated(order);
      return FReversed ? Negated(order) : order;
    }
    return 0;
  }
  // The memory the columns take.
  std::size_t GetBytes() const;

  // A row of the sort by leads: its first key as bits whose unsigned order is that key's order
  // in the direction the rows sort by it, and its record index.
  struct TLead {
    std::uint64_t Key;
    rtl::Integer Index;
  };
  // True when the keys are held, the dataset's CompareRecords is its own, and a lead for every
  // row fits in MaxBytes beside the columns.
  bool CanSortByLeads() const { return FCanSortByLeads; }
  // The leads of the record indexes Order[0 .. Count - 1], in that order.
  std::vector<TLead> Leads(const rtl::Integer* Order, rtl::Integer Count) const;
  // What TWexIndexList::Compare answers for the two rows: 0 for the same row; where the leads
  // differ, their order, which is the first key's; otherwise Compare.
  rtl::Integer CompareLeads(const TLead& A, const TLead& B) const {
    if (A.Key != B.Key) return A.Key < B.Key ? -1 : 1;
    return A.Index == B.Index ? 0 : Compare(A.Index, B.Index);
  }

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
    bool Descending = false;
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

  // The order of two rows by Column, ascending: -1, 0 or 1 for the kinds held here, whatever
  // CompareValues answers for kValue.
  rtl::Integer Compare(const TColumn& Column, std::size_t A, std::size_t B) const {
    switch (Column.Kind) {
      case kWhole:
      case kDouble:
        // Null and empty rank equal to each other and before every value.
        if (Column.HasAbsent && (!Column.Present[A] || !Column.Present[B]))
          return Order(Column.Present[A], Column.Present[B]);
        return Column.Kind == kWhole ? Order(Column.Wholes[A], Column.Wholes[B])
                                     : Order(Column.Doubles[A], Column.Doubles[B]);
      case kText:
        // Most pairs differ in their first eight bytes, held beside the row numbers' order.
        if (Column.Prefixes[A] != Column.Prefixes[B])
          return Order(Column.Prefixes[A], Column.Prefixes[B]);
        return Order(TextKey(Column, A).compare(TextKey(Column, B)), 0);
      case kValue:
        break;
    }
    return CompareValues(Column.Values[A], Column.Values[B]);
  }
  // Row's value in Column as bits whose unsigned order is the column's ascending order, two
  // values in order giving bits in order or equal bits: Null and empty give 0, as the least
  // whole number and the empty text do; a text gives its prefix; a kValue column gives 0.
  static std::uint64_t LeadOf(const TColumn& Column, std::size_t Row);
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
  bool FReversed;
  bool FHeld = false;
  bool FCanSortByLeads = false;
};

}  // namespace wex
