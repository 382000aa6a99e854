// TCollection, an ordered, owned set of items of one class (TCollectionItem descendants) that
// streams with its owner: field definitions, columns, the rows of a settings list.
//
//   class TColumn : public TCollectionItem {
//     RTL_DECLARE_CLASS(TColumn, TCollectionItem)
//    public:
//     String Title;
//   };
//   TCollectionOf<TColumn> columns(Grid);   // Grid is the owner, for naming and streaming
//   columns.SetPropName("Columns");
//   TColumn* c = columns.Add();              // c->GetNamePath() == "Grid1.Columns[0]"
//   c->SetIndex(0);                          // moves it
//
// The collection owns its items: it deletes them in Delete, Clear and its destructor, and an
// item deleted by anyone else leaves its collection first. An item made outside the collection
// joins it through SetCollection (the collection then owns it) and leaves it through
// SetCollection(nullptr) (the caller then owns it). Items are made by the item class's
// metaclass (its default constructor) and join the collection once they are fully built.
//
// Changes. After each change, and outside BeginUpdate/EndUpdate, the collection calls its Update
// hook and then fires OnChange, through which the owner hears of it. The item passed is the item
// whose own content changed, or nil when the set of items changed (added, deleted, moved,
// cleared, assigned) or when the outermost EndUpdate ends a batch. An error raised there reaches
// the caller of the change, except when an item is deleted by its own destructor (delete item):
// Update and OnChange must not throw then.
//
// Membership. Every item that joins the collection or leaves it is announced to the virtual
// Notify after the change, also inside a batch: cnAdded, or cnRemoved (the item may be deleted
// next). An item that leaves from its own destructor is announced when only its TCollectionItem
// part is left, so Notify must not read more of it then; Notify must not throw. The destructor
// announces nothing.
#pragma once

#include <vector>

#include "rtl/classes/event.h"
#include "rtl/classes/persistent.h"

namespace rtl {

class TCollection;
class TCollectionItem;

enum TCollectionNotification : Byte { cnAdded, cnRemoved };

// Hears that Sender changed; Item as described above.
using TCollectionChangeEvent = TEvent<void(TCollection* Sender, TCollectionItem* Item)>;

class WEXRTL_API TCollection : public TPersistent {
  RTL_DECLARE_CLASS(TCollection, TPersistent)

 public:
  // ItemClass must descend from TCollectionItem, else EInvalidArgument. AOwner (may be nil) is
  // the object the collection belongs to for naming and streaming; the collection does not own
  // it.
  explicit TCollection(TClass ItemClass, TPersistent* AOwner = nullptr);
  // Deletes the items, without change notifications.
  ~TCollection() override;

  // From another collection: replaces the items by new ones of this collection's item class,
  // each assigned from the corresponding source item; one change notification. Other sources
  // as TPersistent::Assign.
  void Assign(const TPersistent* Source) override;

  TPersistent* GetOwner() const override { return FOwner; }
  // The owner's path, a point and GetPropName(); the class name when any of them is empty.
  String GetNamePath() const override;
  // The name of the owner's property that holds this collection, used by GetNamePath.
  const String& GetPropName() const { return FPropName; }
  void SetPropName(const String& Value) { FPropName = Value; }

  TClass GetItemClass() const { return FItemClass; }

  // A new item of the item class at the end, or at Index (0 .. GetCount(), else EListError). An
  // item class that cannot be created raises EInvalidOperation.
  TCollectionItem* Add();
  TCollectionItem* Insert(Integer Index);
  // Deletes the item at Index.
  void Delete(Integer Index);
  // Deletes every item; one change notification.
  void Clear();

  Integer GetCount() const { return static_cast<Integer>(FItems.size()); }
  // The item at Index; an index outside 0 .. GetCount() - 1 raises EListError.
  TCollectionItem* GetItem(Integer Index) const;
  // Assigns Value's content to the item at Index.
  void SetItem(Integer Index, const TCollectionItem* Value);
  // The item with that ID, or nil.
  TCollectionItem* FindItemID(Integer ID) const;

  // Batch changes: notifications wait for the outermost EndUpdate, which sends one. An
  // EndUpdate without a BeginUpdate does nothing.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  Integer GetUpdateCount() const { return FUpdateCount; }

  const TCollectionChangeEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(TCollectionChangeEvent Value) { FOnChange = std::move(Value); }

 protected:
  // Called after a change (see above); the default does nothing.
  virtual void Update(TCollectionItem* Item);
  virtual void DoOnChange(TCollectionItem* Item);
  // Hears every item that joins or leaves (see above); the default does nothing.
  virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);

 private:
  friend class TCollectionItem;

  // Take an item in or out of the list, with Notify but without change notification.
  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);
  // Deletes every item, the last one first, announcing each to Notify (unless Announce is false,
  // as in the destructor) but without change notification.
  void DeleteItems(bool Announce);
  // Update and OnChange, unless a batch is open.
  void Changed(TCollectionItem* Item);

  TClass FItemClass;
  TPersistent* FOwner;
  String FPropName;
  // Owned: each item is deleted by the collection or leaves it when deleted by someone else.
  std::vector<TCollectionItem*> FItems;
  Integer FNextID = 0;
  Integer FUpdateCount = 0;
  TCollectionChangeEvent FOnChange;
};

class WEXRTL_API TCollectionItem : public TPersistent {
  RTL_DECLARE_CLASS(TCollectionItem, TPersistent)

 public:
  TCollectionItem() = default;
  // Leaves the collection, if any.
  ~TCollectionItem() override;

  // The collection holding this item, or nil. Setting it moves the item: out of its collection
  // and, unless Value is nil, to the end of Value, which raises EInvalidCast for an item that
  // is not of its item class (the item then stays where it was).
  TCollection* GetCollection() const { return FCollection; }
  virtual void SetCollection(TCollection* Value);

  // The item's number in its collection, given when it joins and never reused there.
  Integer GetID() const { return FID; }
  // The item's position in its collection (-1 without one). Setting it moves the item there;
  // a position outside 0 .. count - 1 raises EListError.
  Integer GetIndex() const;
  virtual void SetIndex(Integer Value);

  // The text that shows the item to the user; the class name unless a descendant says more.
  virtual String GetDisplayName() const;
  // Descendants that keep a display name store it; the default only reports a change.
  virtual void SetDisplayName(const String& Value);

  TPersistent* GetOwner() const override { return FCollection; }
  // The collection's path with the item's index: "DataSet1.FieldDefs[2]".
  String GetNamePath() const override;

 protected:
  // Reports a change of this item's content (AllItems false) or of the collection's (true).
  void Changed(bool AllItems);

 private:
  friend class TCollection;

  TCollection* FCollection = nullptr;
  Integer FID = 0;
};

// A TCollection of TItem items, whose operations answer TItem. It is a TCollection in every
// other respect (the same class at run time).
template <class TItem>
class TCollectionOf : public TCollection {
  static_assert(std::is_same_v<typename TItem::ThisClass, TItem>,
                "the item class must declare its metaclass");

 public:
  explicit TCollectionOf(TPersistent* AOwner = nullptr)
      : TCollection(TItem::StaticClass(), AOwner) {}

  // Every item is of the item class (the collection admits no other), so the casts hold.
  TItem* Add() { return static_cast<TItem*>(TCollection::Add()); }
  TItem* Insert(Integer Index) { return static_cast<TItem*>(TCollection::Insert(Index)); }
  TItem* GetItem(Integer Index) const { return static_cast<TItem*>(TCollection::GetItem(Index)); }
  TItem* FindItemID(Integer ID) const { return static_cast<TItem*>(TCollection::FindItemID(ID)); }
};

}  // namespace rtl
