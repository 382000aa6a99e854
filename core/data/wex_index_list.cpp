#include "core/data/wex_index_list.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

#include "core/data/wex_custom_data.h"
#include "core/data/wex_definition_internal.h"
#include "core/data/wex_sort_keys_internal.h"
#include "rtl/classes/messages.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexIndexList)

namespace {

std::vector<Integer>::iterator At(std::vector<Integer>& List, Integer Position) {
  return List.begin() + Position;
}

// The quicksort of the index list, with the middle item as pivot, over record indexes compared
// through the list's Compare or over the leads of held keys compared inline: either way the
// items end in the order that the answers of Compare give.
//
// Each partition depends only on the items of its own range, so the order in which the two
// parts are sorted does not change the result: the smaller part is sorted by recursion and the
// larger one by the loop, which bounds the depth by log2 of the count. The scans also stop at
// the ends of the range, so that a comparison which contradicts itself (an OnCompareRecords
// handler that is no order) cannot take them outside it; for a consistent comparison they
// stop at the same places without that.
template <class TItem, class TCompare>
void QuickSortItems(TItem* Items, Integer L, Integer R, const TCompare& Compare) {
  while (L < R) {
    Integer i = L;
    Integer j = R;
    const TItem pivot = Items[L + (R - L) / 2];
    do {
      while (i < R && Compare(Items[i], pivot) < 0) ++i;
      while (j > L && Compare(Items[j], pivot) > 0) --j;
      if (i <= j) {
        if (i < j) std::swap(Items[i], Items[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - L < R - i) {
      if (L < j) QuickSortItems(Items, L, j, Compare);
      L = i;
    } else {
      if (i < R) QuickSortItems(Items, i, R, Compare);
      R = j;
    }
  }
}

}  // namespace

TWexIndexList::TWexIndexList(TWexCustomData& DataSet)
    : FOwnCompare(DefinitionCalled(*this, &TWexIndexList::Compare)), FDataSet(&DataSet) {}

TWexIndexList::~TWexIndexList() = default;

Integer TWexIndexList::Compare(Integer Index1, Integer Index2) {
  return Index1 == Index2 ? 0 : FDataSet->CompareRecords(Index1, Index2);
}

Integer TWexIndexList::NewCapacity(Integer Count) const {
  if (Count <= 0) return 0;
  // The block doubles for every significant bit of (Count - 1) / 32.
  Int64 delta = 4;
  for (Integer rest = (Count - 1) >> 5; rest != 0; rest >>= 1) delta *= 2;
  const Int64 rounded = (Count + delta - 1) / delta * delta;
  return rounded <= std::numeric_limits<Integer>::max() ? static_cast<Integer>(rounded) : Count;
}

void TWexIndexList::Delete(Integer Index) {
  CheckIndex(Index, 0, FCount - 1);
  // One pass: the entry goes, and the rows the storage moved down are renumbered.
  Integer kept = 0;
  for (Integer position = 0; position < FCount; ++position) {
    const Integer entry = FList[position];
    if (entry != Index) FList[kept++] = entry > Index ? entry - 1 : entry;
  }
  FList[kept] = 0;
  FCount = kept;
}

void TWexIndexList::Insert(Integer Index) {
  CheckIndex(Index, FCount, FCount);
  if (!FSorted) Update();
  const Integer position = Find(Index);
  if (GetCapacity() == FCount) SetCapacity(FCount + 1);
  std::move_backward(At(FList, position), At(FList, FCount), At(FList, FCount + 1));
  FList[position] = Index;
  ++FCount;
}

void TWexIndexList::Modify(Integer Index) {
  CheckIndex(Index, 0, FCount - 1);
  if (!FSorted) {
    Update();  // places the changed row with every other one
    return;
  }
  const Integer current = IndexOf(Index);
  Integer target = 0;
  try {
    target = Find(Index);
  } catch (...) {
    // The row may no longer belong where it stands.
    FSorted = false;
    throw;
  }
  if (current < target) {
    std::move(At(FList, current + 1), At(FList, target), At(FList, current));
    FList[target - 1] = Index;
  } else if (current > target) {
    std::move_backward(At(FList, target), At(FList, current), At(FList, current + 1));
    FList[target] = Index;
  }
}

void TWexIndexList::Update() {
  const Integer count = std::max(GetRecordCount(), 0);
  if (count != FCount) {
    SetCount(count);
    std::iota(FList.begin(), At(FList, count), 0);
  }
  if (FCount > 1) {
    FSorted = false;
    // Each row's keys are fetched once for the whole sort (none when the order comes from
    // OnCompareRecords).
    const TWexSortKeys keys(*FDataSet, FCount);
    const TWexSortKeys::TScope holding(*FDataSet, keys);
    FKeyBytes = keys.GetBytes();
    if (keys.CanSortByLeads() && RunsOwnCompare())
      SortByLeads(keys);
    else
      QuickSort(0, FCount - 1);
  }
  FSorted = true;
}

Integer TWexIndexList::GetRecordCount() const { return FDataSet->GetRecordCount(); }

Integer TWexIndexList::Find(Integer Index) {
  Integer low = 0;
  Integer high = FCount - 1;
  while (low <= high) {
    Integer middle = low + (high - low) / 2;
    if (FList[middle] == Index) {
      // Index's own entry says nothing about where Index belongs: look at a neighbour.
      if (middle < high)
        ++middle;
      else if (low < middle)
        --middle;
      else
        break;
    }
    if (Compare(FList[middle], Index) <= 0)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return low;
}

Integer TWexIndexList::IndexOf(Integer Index) const {
  const auto end = FList.begin() + FCount;
  return static_cast<Integer>(std::find(FList.begin(), end, Index) - FList.begin());
}

void TWexIndexList::SetCapacity(Integer Value) {
  if (Value < FCount) throw EListError(SListCapacityError, {Value});
  Reallocate(Value);
}

void TWexIndexList::SetCount(Integer Value) {
  if (Value < 0) throw EListError(SListCountError, {Value});
  if (Value == 0 || Value > GetCapacity()) Reallocate(Value);
  FCount = Value;
}

void TWexIndexList::QuickSort(Integer L, Integer R) {
  QuickSortItems(FList.data(), L, R, [this](Integer A, Integer B) { return Compare(A, B); });
}

bool TWexIndexList::RunsOwnCompare() const {
  return FOwnCompare != nullptr && DefinitionCalled(*this, &TWexIndexList::Compare) == FOwnCompare;
}

void TWexIndexList::SortByLeads(const TWexSortKeys& Keys) {
  std::vector<TWexSortKeys::TLead> leads = Keys.Leads(FList.data(), FCount);
  FKeyBytes += leads.capacity() * sizeof(TWexSortKeys::TLead);
  // The leads are a permutation of the entries at every step, also when a comparison fails.
  const auto takeOrder = [&] {
    for (Integer k = 0; k < FCount; ++k) FList[k] = leads[static_cast<std::size_t>(k)].Index;
  };
  try {
    QuickSortItems(leads.data(), 0, FCount - 1,
                   [&Keys](const TWexSortKeys::TLead& A, const TWexSortKeys::TLead& B) {
                     return Keys.CompareLeads(A, B);
                   });
  } catch (...) {
    takeOrder();
    throw;
  }
  takeOrder();
}

void TWexIndexList::CheckIndex(Integer Index, Integer First, Integer Last) {
  if (Index < First || Index > Last) throw EListError(SListIndexError, {Index});
}

void TWexIndexList::Reallocate(Integer Count) {
  const Integer length = NewCapacity(Count);
  if (length == 0) {
    std::vector<Integer>().swap(FList);
    return;
  }
  FList.reserve(static_cast<std::size_t>(length));
  FList.resize(static_cast<std::size_t>(length));
}

}  // namespace wex
