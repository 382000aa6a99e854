/*
 * Stores untyped pointers in a vector and reports items that enter or leave through the virtual
 * Notify. Insert, Delete, Extract and Put change the vector first and then notify, skipping nil
 * items; Add, Remove, Clear, SetCount and Assign work through them. TObjectList builds ownership
 * on this alone, by deleting the object when it hears lnDeleted.
 */
#include "rtl/classes/list.h"

#include <algorithm>

#include "rtl/classes/list_internal.h"
#include "rtl/classes/messages.h"
#include "rtl/classes/stable_sort_internal.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TList)
RTL_IMPLEMENT_CLASS(TObjectList)

namespace {

// Raises EListError unless Index is in 0 .. Limit.
void CheckIndex(Integer Index, Integer Limit) {
  // Limit is inclusive. Insert passes the count, so that it can append; access passes count - 1,
  // which is -1 for an empty list and refuses every index.
  if (Index < 0 || Index > Limit) throw EListError(SListIndexError, {Index});
}

}  // namespace

TList::~TList() { Clear(); }

Integer TList::Add(void* Item) {
  Integer index = GetCount();
  Insert(index, Item);
  return index;
}

void TList::Insert(Integer Index, void* Item) {
  CheckIndex(Index, GetCount());
  FList.insert(FList.begin() + Index, Item);
  if (Item != nullptr) Notify(Item, lnAdded);
}

void TList::Delete(Integer Index) {
  CheckIndex(Index, GetCount() - 1);
  void* item = FList[Index];
  FList.erase(FList.begin() + Index);
  if (item != nullptr) Notify(item, lnDeleted);
}

Integer TList::Remove(void* Item) {
  Integer index = IndexOf(Item);
  // Removes only the first occurrence; -1 tells that there was none.
  if (index >= 0) Delete(index);
  return index;
}

void* TList::Extract(void* Item) {
  Integer index = IndexOf(Item);
  if (index < 0) return nullptr;
  FList.erase(FList.begin() + index);
  // Announced as lnExtracted, not lnDeleted, so an owning TObjectList leaves the object alive for
  // the caller.
  if (Item != nullptr) Notify(Item, lnExtracted);
  return Item;
}

void TList::Clear() {
  SetCount(0);
  FList.shrink_to_fit();
}

// Needs no Notify, as nil items are not announced.
void TList::Pack() { std::erase(FList, nullptr); }

Integer TList::IndexOf(const void* Item) const {
  auto found = std::find(FList.begin(), FList.end(), Item);
  return found == FList.end() ? -1 : static_cast<Integer>(found - FList.begin());
}

void* TList::Get(Integer Index) const {
  CheckIndex(Index, GetCount() - 1);
  return FList[Index];
}

void TList::Put(Integer Index, void* Item) {
  CheckIndex(Index, GetCount() - 1);
  void* old = FList[Index];
  // Without this return, an owning list would delete the object it still holds.
  if (old == Item) return;
  FList[Index] = Item;
  if (old != nullptr) Notify(old, lnDeleted);
  if (Item != nullptr) Notify(Item, lnAdded);
}

void* TList::First() const { return Get(0); }

void* TList::Last() const { return Get(GetCount() - 1); }

void TList::Move(Integer CurIndex, Integer NewIndex) {
  CheckIndex(CurIndex, GetCount() - 1);
  CheckIndex(NewIndex, GetCount() - 1);
  list_internal::MoveElement(FList, CurIndex, NewIndex);
}

void TList::Exchange(Integer Index1, Integer Index2) {
  CheckIndex(Index1, GetCount() - 1);
  CheckIndex(Index2, GetCount() - 1);
  std::swap(FList[Index1], FList[Index2]);
}

void TList::Sort(const TListSortCompare& Compare) {
  sort_internal::StableSort(FList, Compare);
}

void TList::Assign(const TList& Source) {
  // Clear would empty the source before it is copied.
  if (&Source == this) return;
  Clear();
  SetCapacity(Source.GetCount());
  for (void* item : Source.FList) Add(item);
}

void TList::SetCount(Integer NewCount) {
  if (NewCount < 0) throw EListError(SListCountError, {NewCount});
  while (GetCount() > NewCount) Delete(GetCount() - 1);
  // The loop above shrinks through Delete, last item first, so each dropped item is announced;
  // going from 5 to 3 deletes index 4, then 3. This call then matters only for growth, which adds
  // nil items.
  FList.resize(static_cast<std::size_t>(NewCount), nullptr);
}

void TList::SetCapacity(Integer NewCapacity) {
  if (NewCapacity < GetCount()) throw EListError(SListCapacityError, {NewCapacity});
  if (NewCapacity > GetCapacity()) {
    FList.reserve(static_cast<std::size_t>(NewCapacity));
  } else if (NewCapacity < GetCapacity()) {
    // reserve never shrinks a vector, so the items move to a smaller one that is swapped in.
    std::vector<void*> smaller;
    smaller.reserve(static_cast<std::size_t>(NewCapacity));
    smaller.assign(FList.begin(), FList.end());
    FList.swap(smaller);
  }
}

void TList::Notify(void*, TListNotification) {}

TObjectList::~TObjectList() {
  // TList's destructor would announce the drops to TList::Notify only; clear while this is
  // still a TObjectList so that owned objects are deleted.
  Clear();
}

void TObjectList::Notify(void* Ptr, TListNotification Action) {
  // The cast from void* adjusts nothing, so items must have been stored as TObject pointers.
  if (FOwnsObjects && Action == lnDeleted) delete static_cast<TObject*>(Ptr);
  TList::Notify(Ptr, Action);
}

void TObjectList::ItemClassError(const TObject* AObject, TClass Expected) {
  throw EInvalidCast(SListItemClassError, {AObject->ClassName(), Expected->ClassName()});
}

}  // namespace rtl
