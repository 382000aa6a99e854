// TWexIndexList: the presentation order of a sorted TWexCustomData. It holds a permutation of
// the dataset's record indexes; row number r shows the row whose record index is entry r. The
// rows themselves never move: sorting permutes 32-bit record indexes only, and the order comes
// from the dataset's CompareRecords (key fields, or OnCompareRecords without keys).
//
//   TWexIndexList list(*dataSet);       // normally the dataset's CreateIndexList makes it
//   list.Update();                      // storage order 0 .. RecordCount - 1, then sorted
//   list.GetItem(0);                    // the record index shown first
//   list.Insert(dataSet->GetRecordCount() - 1);   // a posted new row, placed by bisection
//
// Invariant: entries 0 .. GetCount() - 1 hold each record index 0 .. RecordCount - 1 exactly
// once, and Compare(entry k, entry k + 1) <= 0 for every k. Update establishes it; Insert,
// Modify and Delete keep it after a posted insert, a posted edit and a delete, with one
// bisection and one block move (no comparisons for Delete) instead of a new sort. Update
// fetches each row's keys once and sorts over them (TWexSortKeys); Insert and Modify fetch the
// keys of the rows they compare. The sort is not stable; a row placed by Insert or Modify stands
// after every row that compares equal to it.
//
// The dataset owns its index list and outlives it; the list does not own the dataset. Record
// indexes outside what the invariant allows raise EListError (SListIndexError) before anything
// changes. An exception from a comparison (a data event, OnCompareRecords, values the variant
// type cannot order) propagates. Insert then leaves the list as it was; a failed Update or
// Modify leaves every record index once, in a partly sorted order, and the list marked unsorted
// (IsSorted false): the next Insert or Modify sorts it in full first, as the dataset does before
// it reads a row through the list again, so the order is never kept wrong for good.
#pragma once

#include <cstddef>
#include <vector>

#include "core/export.h"
#include "rtl/classes/object.h"

namespace wex {

class TWexCustomData;
class TWexSortKeys;

class WEXCORE_API TWexIndexList : public rtl::TObject {
  RTL_DECLARE_CLASS(TWexIndexList, rtl::TObject)

 public:
  // The empty list of DataSet's rows. A descendant's list class is made by the dataset's
  // CreateIndexList, which stands for the virtual constructor.
  explicit TWexIndexList(TWexCustomData& DataSet);
  ~TWexIndexList() override;

  // Compares two rows by record index: 0 for the same row (the dataset is not asked), else the
  // dataset's CompareRecords.
  virtual rtl::Integer Compare(rtl::Integer Index1, rtl::Integer Index2);
  // The capacity that holds Count entries: 0 for Count <= 0, otherwise Count rounded up to a
  // block whose size doubles as the list grows (4 up to 32 entries, 8 up to 64, 16 up to 128,
  // ...): 1 -> 4, 33 -> 40, 1000 -> 1024.
  virtual rtl::Integer NewCapacity(rtl::Integer Count) const;
  // The storage removed the row at record index Index and moved the later rows down: drops its
  // entry and renumbers the entries above it, without comparisons. Index must be a record
  // index of the list (0 .. GetCount() - 1).
  virtual void Delete(rtl::Integer Index);
  // The storage added a row at record index Index, which must be GetCount() (the end of the
  // storage; every smaller index is in the list already): places it after every row that
  // compares less than or equal to it.
  virtual void Insert(rtl::Integer Index);
  // The row at record index Index (0 .. GetCount() - 1) changed: moves it to where it now
  // belongs, after every other row that compares less than or equal to it.
  virtual void Modify(rtl::Integer Index);
  // Brings the list in step with the dataset: when the row count changed, the entries become
  // the storage order 0 .. count - 1 (a negative count counts as 0); then the entries are
  // sorted, starting from their present order.
  virtual void Update();
  // False after a comparison failed during Update or Modify, until the list is sorted again.
  bool IsSorted() const { return FSorted; }
  // The memory the last Update held the rows' keys in (0 when it held none).
  std::size_t GetKeyBytes() const { return FKeyBytes; }

  TWexCustomData* GetDataSet() const { return FDataSet; }
  // Entries in use, and the entries the storage has room for.
  rtl::Integer GetCount() const { return FCount; }
  rtl::Integer GetCapacity() const { return static_cast<rtl::Integer>(FList.size()); }
  // The record index at position Index, without a range check: Index must lie in
  // 0 .. GetCount() - 1 (the dataset's GetIndex asks only for row numbers below its count).
  rtl::Integer GetItem(rtl::Integer Index) const { return FList[static_cast<std::size_t>(Index)]; }
  // The dataset's row count.
  rtl::Integer GetRecordCount() const;
  // The position at which record index Index belongs: after every other entry that compares
  // less than or equal to it (an upper bound). Index's own entry is stepped over, so Find also
  // works while that entry still stands at its old place.
  rtl::Integer Find(rtl::Integer Index);
  // The first position holding Index, by a scan; GetCount() when it is not there.
  rtl::Integer IndexOf(rtl::Integer Index) const;

 protected:
  // The storage is sized to NewCapacity(Value); Value must not be below GetCount()
  // (EListError SListCapacityError otherwise). A capacity of 0 releases the storage.
  void SetCapacity(rtl::Integer Value);
  // Entries in use: 0 releases the storage, a count above the capacity grows it; a negative
  // count raises EListError (SListCountError). New entries are left for the caller to set.
  void SetCount(rtl::Integer Value);
  // Sorts positions L .. R in place (a quicksort with the middle entry as pivot).
  void QuickSort(rtl::Integer L, rtl::Integer R);

 private:
  // The sort of Update while neither Compare nor the dataset's CompareRecords is replaced by a
  // descendant and the keys are held: the same quicksort over each entry's lead, compared
  // inline, instead of two virtual calls and the key columns for every comparison.
  void SortByLeads(const TWexSortKeys& Keys);
  // True while Compare is this class's own.
  bool RunsOwnCompare() const;
  // Raises EListError (SListIndexError) unless Index lies in First .. Last.
  static void CheckIndex(rtl::Integer Index, rtl::Integer First, rtl::Integer Last);
  // Gives the storage room for NewCapacity(Count) entries, exactly.
  void Reallocate(rtl::Integer Count);

  // This class's Compare, noted while constructing (wex_definition_internal.h).
  const void* FOwnCompare;
  rtl::Integer FCount = 0;
  bool FSorted = true;
  std::size_t FKeyBytes = 0;
  // The record indexes in presentation order; its length is the capacity.
  std::vector<rtl::Integer> FList;
  TWexCustomData* FDataSet;
};

}  // namespace wex
