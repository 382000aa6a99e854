/*
 * Keeps text lines and their attached objects in one vector and guards its order, ownership and
 * events. An edit runs its checks first, then calls Changing, alters FList and ends with Changed,
 * so a refused edit fires no event. While FSorted is set, FList must stay in CompareStrings order,
 * because Find, IndexOf and AddObject locate lines by binary search through Bound; edits that
 * place lines by index therefore refuse to run. Sort and CustomSort share SortBy, which orders
 * indexes before it moves any line.
 */
#include "rtl/classes/string_list.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "rtl/classes/messages.h"
#include "rtl/classes/stable_sort_internal.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/text.h"

namespace rtl {

EStringListError::~EStringListError() = default;

namespace {

// Whether Source is a string list of either kind that owns its objects and holds one.
bool HoldsOwnedObjects(const TPersistent* Source) {
  const auto holds = [](const auto& List) {
    if (!List.GetOwnsObjects()) return false;
    for (Integer i = 0; i < List.GetCount(); ++i)
      if (List.GetObject(i) != nullptr) return true;
    return false;
  };
  if (const auto* narrow = dynamic_cast<const TStringList*>(Source)) return holds(*narrow);
  if (const auto* wide = dynamic_cast<const TWideStringList*>(Source)) return holds(*wide);
  return false;
}

}  // namespace

template <class Strings, class Self>
TBasicStringList<Strings, Self>::~TBasicStringList() {
  if (FOwnsObjects) {
    for (const TStringItem& item : FList) delete item.FObject;
  }
}

template <class Strings, class Self>
auto TBasicStringList<Strings, Self>::Get(Integer Index) const -> TString {
  this->CheckIndex(Index);
  return FList[Index].FString;
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::Put(Integer Index, TStringView S) {
  CheckUnsorted();
  this->CheckIndex(Index);
  Changing();
  FList[Index].FString = S;
  Changed();
}

template <class Strings, class Self>
TObject* TBasicStringList<Strings, Self>::GetObject(Integer Index) const {
  this->CheckIndex(Index);
  return FList[Index].FObject;
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::PutObject(Integer Index, TObject* AObject) {
  this->CheckIndex(Index);
  Changing();
  // The new object is in place before the old one is freed, so the line does not point to a dead
  // object while the destructor runs. Putting the same object back frees nothing.
  TObject* old = std::exchange(FList[Index].FObject, AObject);
  if (FOwnsObjects && old != AObject) delete old;
  Changed();
}

template <class Strings, class Self>
Integer TBasicStringList<Strings, Self>::Add(TStringView S) {
  return AddObject(S, nullptr);
}

template <class Strings, class Self>
Integer TBasicStringList<Strings, Self>::AddObject(TStringView S, TObject* AObject) {
  // An unsorted list appends at Count and ignores FDuplicates. In a sorted list of A, b that
  // ignores case, adding B finds b at index 1: dupIgnore answers 1, dupError raises, and dupAccept
  // asks Bound for the place after the equals, 2.
  Integer index = GetCount();
  if (FSorted) {
    index = Bound(S, false);
    if (index < GetCount() && CompareStrings(FList[index].FString, S) == 0) {
      if (FDuplicates == dupIgnore) return index;
      if (FDuplicates == dupError) throw EListError(SDuplicateString);
      index = Bound(S, true);
    }
  }
  InsertItem(index, S, AObject);
  return index;
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::Insert(Integer Index, TStringView S) {
  InsertObject(Index, S, nullptr);
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::InsertObject(Integer Index, TStringView S, TObject* AObject) {
  CheckUnsorted();
  this->CheckIndex(Index, true);
  InsertItem(Index, S, AObject);
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::Delete(Integer Index) {
  this->CheckIndex(Index);
  Changing();
  TObject* object = FList[Index].FObject;
  // The entry leaves the list before its object is freed, so a destructor that looks at the list
  // no longer finds it.
  FList.erase(FList.begin() + Index);
  if (FOwnsObjects) delete object;
  Changed();
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::Clear() {
  if (FList.empty()) return;
  Changing();
  std::vector<TStringItem> dropped;
  // The swap empties the list before the first object is freed, for the same reason as in Delete.
  dropped.swap(FList);
  if (FOwnsObjects) {
    for (const TStringItem& item : dropped) delete item.FObject;
  }
  Changed();
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::Move(Integer CurIndex, Integer NewIndex) {
  CheckUnsorted();
  this->CheckIndex(CurIndex);
  this->CheckIndex(NewIndex);
  if (CurIndex == NewIndex) return;
  Changing();
  const auto cur = FList.begin() + CurIndex;
  const auto target = FList.begin() + NewIndex;
  // Only the lines between the two places shift, by one. From A B C D, Move(0, 2) gives B C A D
  // and Move(2, 0) gives C A B D.
  if (CurIndex < NewIndex) {
    std::rotate(cur, cur + 1, target + 1);
  } else {
    std::rotate(target, cur, cur + 1);
  }
  Changed();
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::Exchange(Integer Index1, Integer Index2) {
  CheckUnsorted();
  this->CheckIndex(Index1);
  this->CheckIndex(Index2);
  Changing();
  std::swap(FList[Index1], FList[Index2]);
  Changed();
}

template <class Strings, class Self>
Integer TBasicStringList<Strings, Self>::IndexOf(TStringView S) const {
  if (!FSorted) return Strings::IndexOf(S);
  Integer index = 0;
  return Find(S, index) ? index : -1;
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::SetCapacity(Integer NewCapacity) {
  // This also stops a negative value before the cast to an unsigned size. A value between Count
  // and the present capacity is accepted but changes nothing, as reserve does not shrink.
  if (NewCapacity < GetCount()) this->Error(SListCapacityError, NewCapacity);
  FList.reserve(static_cast<std::size_t>(NewCapacity));
}

template <class Strings, class Self>
bool TBasicStringList<Strings, Self>::Find(TStringView S, Integer& Index) const {
  if (!FSorted) throw EListError(SListNotSorted);
  Index = Bound(S, false);
  return Index < GetCount() && CompareStrings(FList[Index].FString, S) == 0;
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::Sort() {
  if (FSorted) return;  // already in order
  SortBy(
      [this](Integer A, Integer B) { return CompareStrings(FList[A].FString, FList[B].FString); });
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::CustomSort(TStringListSortCompare Compare) {
  CheckUnsorted();
  SortBy([&](Integer A, Integer B) { return Compare(static_cast<Self&>(*this), A, B); });
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::SetSorted(bool Value) {
  if (Value == FSorted) return;
  // Sort must come before the flag, because it returns at once while FSorted is set. If a
  // comparison raises, the list stays marked unsorted.
  if (Value) Sort();
  FSorted = Value;
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::SetCaseSensitive(bool Value) {
  if (Value == FCaseSensitive) return;
  FCaseSensitive = Value;
  if (!FSorted) return;
  // The lines are still in the old comparison's order. With the flag left set, SetSorted and Sort
  // would both return at once and binary searches would run on a wrong order.
  FSorted = false;
  SetSorted(true);
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::Assign(const TPersistent* Source) {
  // Both lists would free the same objects.
  if (FOwnsObjects && Source != this && HoldsOwnedObjects(Source))
    throw EStringListError(SOwnedObjectsAssign);
  const auto* list = dynamic_cast<const TBasicStringList*>(Source);
  // A source of another kind has no settings to take over here, and for the list itself the Clear
  // below would destroy the lines to be copied.
  if (list == nullptr || list == this) {
    Strings::Assign(Source);
    return;
  }
  TUpdateGuard guard(*this);
  Clear();
  FCaseSensitive = list->FCaseSensitive;
  FDuplicates = list->FDuplicates;
  // Set directly, without SetSorted: the list is empty after Clear and so in order under whichever
  // comparison it has just taken over.
  FSorted = list->FSorted;
  Strings::Assign(Source);
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::Changing() {
  if (this->GetUpdateCount() == 0) DoOnChanging();
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::Changed() {
  if (this->GetUpdateCount() == 0) DoOnChange();
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::DoOnChanging() {
  if (FOnChanging) FOnChanging(this);
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::DoOnChange() {
  if (FOnChange) FOnChange(this);
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::SetUpdateState(bool Updating) {
  // Both calls still test the update count, so a batch fires its events only if the count is 0
  // when this runs, at its start and again at its end.
  if (Updating) {
    Changing();
  } else {
    Changed();
  }
}

template <class Strings, class Self>
int TBasicStringList<Strings, Self>::CompareStrings(TStringView S1, TStringView S2) const {
  return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::CheckUnsorted() const {
  if (FSorted) throw EListError(SSortedListError);
}

template <class Strings, class Self>
Integer TBasicStringList<Strings, Self>::Bound(TStringView S, bool After) const {
  // Needs FList in CompareStrings order. For A, b, B and S "b", ignoring case, lower_bound gives 1
  // and upper_bound 3, the two ends of the run of equals. The lambdas differ in argument order
  // because upper_bound passes the value first and lower_bound the item.
  const auto it = After ? std::upper_bound(FList.begin(), FList.end(), S,
                                           [this](TStringView Value, const TStringItem& Item) {
                                             return CompareStrings(Value, Item.FString) < 0;
                                           })
                        : std::lower_bound(FList.begin(), FList.end(), S,
                                           [this](const TStringItem& Item, TStringView Value) {
                                             return CompareStrings(Item.FString, Value) < 0;
                                           });
  return static_cast<Integer>(it - FList.begin());
}

template <class Strings, class Self>
void TBasicStringList<Strings, Self>::InsertItem(Integer Index, TStringView S, TObject* AObject) {
  Changing();
  FList.insert(FList.begin() + Index, TStringItem{TString(S), AObject});
  Changed();
}

// The order is worked out before the change is announced, so a comparison that raises leaves
// the list as it was and fires nothing.
template <class Strings, class Self>
void TBasicStringList<Strings, Self>::SortBy(const std::function<int(Integer, Integer)>& Compare) {
  if (FList.size() < 2) return;
  // Indexes are sorted in place of lines, so FList stays still and Compare can look lines up by
  // index. For C, A, B the order 0 1 2 becomes 1 2 0, which yields A, B, C.
  std::vector<Integer> order(FList.size());
  std::iota(order.begin(), order.end(), 0);
  sort_internal::StableSort(order, Compare);
  Changing();
  std::vector<TStringItem> sorted;
  // Room is reserved before the first line is moved out, so push_back cannot run out of memory
  // with FList half emptied.
  sorted.reserve(FList.size());
  for (Integer index : order) sorted.push_back(std::move(FList[index]));
  FList.swap(sorted);
  Changed();
}

// The header declares these two instances extern, so the member code is generated here for all
// users; a further kind of list needs its line in both places.
template class TBasicStringList<TStrings, TStringList>;
template class TBasicStringList<TWideStrings, TWideStringList>;

RTL_IMPLEMENT_CLASS(TStringList)
RTL_IMPLEMENT_CLASS(TWideStringList)

TStringList::~TStringList() = default;
TWideStringList::~TWideStringList() = default;

}  // namespace rtl
