/*
 * Keeps an ordered list of owned items and reports its changes in two ways. InsertItem and
 * RemoveItem alter the list together with the item's FCollection pointer and call Notify at once,
 * even in a batch. Changed calls Update and then OnChange, but stays silent while FUpdateCount is
 * above zero. Add, Delete and Clear finish the change before they call Changed, so a handler sees
 * the final list. An item's destructor goes by FCollection, which is why it is cleared before the
 * collection deletes an item.
 */
#include "rtl/classes/collection.h"

#include <algorithm>
#include <memory>

#include "rtl/classes/list_internal.h"
#include "rtl/classes/messages.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TCollection)
RTL_IMPLEMENT_CLASS(TCollectionItem)

namespace {

// Runs Work as one batch of changes of Collection.
template <class TWork>
void InBatch(TCollection& Collection, TWork&& Work) {
  Collection.BeginUpdate();
  try {
    Work();
  } catch (...) {
    // Without this a failed batch would leave FUpdateCount raised and the collection silent from
    // then on.
    Collection.EndUpdate();
    throw;
  }
  Collection.EndUpdate();
}

}  // namespace

TCollection::TCollection(TClass ItemClass, TPersistent* AOwner)
    : FItemClass(ItemClass), FOwner(AOwner) {
  if (ItemClass == nullptr || !ItemClass->InheritsFrom(TCollectionItem::StaticClass())) {
    throw EInvalidArgument(SNotCollectionItemClass,
                           {ItemClass != nullptr ? ItemClass->ClassName() : String("nil")});
  }
}

TCollection::~TCollection() {
  // The owner may be half destroyed by now: no notification goes out.
  DeleteItems(false);
}

void TCollection::Assign(const TPersistent* Source) {
  const auto* source = dynamic_cast<const TCollection*>(Source);
  if (source == nullptr) {
    Inherited::Assign(Source);
    return;
  }
  // Clear would otherwise empty the source before it is copied.
  if (source == this) return;
  InBatch(*this, [&] {
    Clear();
    for (const TCollectionItem* item : source->FItems) Add()->Assign(item);
  });
}

String TCollection::GetNamePath() const {
  String ownerPath = FOwner != nullptr ? FOwner->GetNamePath() : String();
  if (ownerPath.empty() || FPropName.empty()) return ClassName();
  return ownerPath + "." + FPropName;
}

TCollectionItem* TCollection::Add() {
  // The metaclass makes exactly the item class, which descends from TCollectionItem.
  std::unique_ptr<TCollectionItem> item(static_cast<TCollectionItem*>(FItemClass->Create()));
  InsertItem(item.get());
  // Ownership passes to the list before Changed runs: if a handler throws, the item stays in the
  // collection and is not deleted here.
  TCollectionItem* added = item.release();
  Changed(nullptr);
  return added;
}

TCollectionItem* TCollection::Insert(Integer Index) {
  if (Index < 0 || Index > GetCount()) throw EListError(SListIndexError, {Index});
  TCollectionItem* item = nullptr;
  // With three items, Insert(1) appends at 3 and moves the item to 1; Insert(3) finds it already
  // in place. The batch merges both steps into one notification.
  InBatch(*this, [&] {
    item = Add();
    item->SetIndex(Index);
  });
  return item;
}

void TCollection::Delete(Integer Index) {
  // Taken out before it is deleted, so that the notification comes from here and not from
  // inside the item's destructor.
  TCollectionItem* item = GetItem(Index);
  RemoveItem(item);
  delete item;
  Changed(nullptr);
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  DeleteItems(true);
  Changed(nullptr);
}

void TCollection::DeleteItems(bool Announce) {
  // The list is emptied and each back pointer cleared first, so the item destructors return early
  // from SetCollection and cannot alter the vector being walked.
  std::vector<TCollectionItem*> items;
  items.swap(FItems);
  for (TCollectionItem* item : items) item->FCollection = nullptr;
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    if (Announce) Notify(*item, cnRemoved);
    delete *item;
  }
}

TCollectionItem* TCollection::GetItem(Integer Index) const {
  if (Index < 0 || Index >= GetCount()) throw EListError(SListIndexError, {Index});
  return FItems[Index];
}

void TCollection::SetItem(Integer Index, const TCollectionItem* Value) {
  GetItem(Index)->Assign(Value);
}

TCollectionItem* TCollection::FindItemID(Integer ID) const {
  auto found = std::find_if(FItems.begin(), FItems.end(),
                            [ID](const TCollectionItem* item) { return item->FID == ID; });
  return found == FItems.end() ? nullptr : *found;
}

void TCollection::EndUpdate() {
  // A count of -1 would make the next BeginUpdate reach only 0, and its batch would not hold back
  // notifications.
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) Changed(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::DoOnChange(TCollectionItem* Item) {
  if (FOnChange) FOnChange(this, Item);
}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::InsertItem(TCollectionItem* Item) {
  if (!Item->InheritsFrom(FItemClass)) {
    throw EInvalidCast(SCollectionItemMismatch, {Item->ClassName(), FItemClass->ClassName()});
  }
  FItems.push_back(Item);
  Item->FCollection = this;
  // The counter is not reset by Clear: after items 0 to 2 are cleared, the next one gets 3.
  Item->FID = FNextID++;
  Notify(Item, cnAdded);
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  std::erase(FItems, Item);
  Item->FCollection = nullptr;
  Notify(Item, cnRemoved);
}

void TCollection::Changed(TCollectionItem* Item) {
  if (FUpdateCount > 0) return;
  Update(Item);
  DoOnChange(Item);
}

// Within a destructor this call runs TCollectionItem's own SetCollection, even if a descendant
// overrides it.
TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

void TCollectionItem::SetCollection(TCollection* Value) {
  if (Value == FCollection) return;
  // Checked before the item leaves its old collection, so a refused item stays where it was.
  if (Value != nullptr && !InheritsFrom(Value->FItemClass)) {
    throw EInvalidCast(SCollectionItemMismatch, {ClassName(), Value->FItemClass->ClassName()});
  }
  if (TCollection* old = FCollection) {
    old->RemoveItem(this);
    old->Changed(nullptr);
  }
  if (Value != nullptr) {
    Value->InsertItem(this);
    Value->Changed(nullptr);
  }
}

Integer TCollectionItem::GetIndex() const {
  if (FCollection == nullptr) return -1;
  const auto& items = FCollection->FItems;
  // Searched for on each call; no stored position needs renumbering when items move.
  return static_cast<Integer>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(Integer Value) {
  if (FCollection == nullptr) return;
  if (Value < 0 || Value >= FCollection->GetCount()) throw EListError(SListIndexError, {Value});
  Integer current = GetIndex();
  if (Value == current) return;
  list_internal::MoveElement(FCollection->FItems, current, Value);
  Changed(true);
}

String TCollectionItem::GetDisplayName() const { return ClassName(); }

void TCollectionItem::SetDisplayName(const String&) { Changed(false); }

String TCollectionItem::GetNamePath() const {
  if (FCollection == nullptr) return ClassName();
  return FCollection->GetNamePath() + "[" + std::to_string(GetIndex()) + "]";
}

void TCollectionItem::Changed(bool AllItems) {
  if (FCollection != nullptr) FCollection->Changed(AllItems ? nullptr : this);
}

}  // namespace rtl
