// TList, a list of untyped pointers, and TObjectList, a list of objects that can own them.
//
//   TObjectList rows;                       // owns its objects by default
//   rows.Add(new TCustomer());
//   rows.Delete(0);                         // ... so this deletes the customer
//   TObjectListOf<TCustomer> typed;         // the same list, typed for C++ callers
//
// Indexes run from 0 to GetCount() - 1. An index outside that range raises EListError
// "List index out of bounds (<index>)"; operations that insert also accept GetCount().
//
// Every change that puts a non-nil pointer into a list or takes one out is announced to the
// virtual Notify after the list has changed: lnAdded, lnDeleted (the pointer is dropped), or
// lnExtracted (the pointer is handed to the caller). TObjectList deletes the objects it owns
// on lnDeleted. Nil entries are never announced.
#pragma once

#include <functional>
#include <vector>

#include "rtl/classes/object.h"

namespace rtl {

enum TListNotification : Byte { lnAdded, lnExtracted, lnDeleted };

// Orders two items for Sort: negative when Item1 comes first, 0 when they rank equal, positive
// when Item2 comes first.
using TListSortCompare = std::function<int(void* Item1, void* Item2)>;

class WEXRTL_API TList : public TObject {
  RTL_DECLARE_CLASS(TList, TObject)

 public:
  TList() = default;
  // Drops every item (lnDeleted for each).
  ~TList() override;

  // Adds Item at the end and answers its index.
  Integer Add(void* Item);
  // Puts Item at Index (0 .. GetCount()); the items from Index on move up by one.
  void Insert(Integer Index, void* Item);
  // Drops the item at Index; the items after it move down by one.
  void Delete(Integer Index);
  // Drops the first occurrence of Item and answers the index it had, or -1 when there is none.
  Integer Remove(void* Item);
  // Takes the first occurrence of Item out of the list without dropping it (lnExtracted) and
  // answers Item, or nil when the list does not hold it.
  void* Extract(void* Item);
  // Removes every item (lnDeleted for each, the last one first) and releases the memory.
  virtual void Clear();
  // Removes the nil entries.
  void Pack();

  // The index of the first occurrence of Item, or -1.
  Integer IndexOf(const void* Item) const;
  void* Get(Integer Index) const;
  // Replaces the item at Index: the old one is dropped (lnDeleted), the new one added (lnAdded);
  // putting the item that is already there changes nothing.
  void Put(Integer Index, void* Item);
  // The first and the last item; an empty list raises EListError.
  void* First() const;
  void* Last() const;

  // Moves the item at CurIndex to NewIndex; the items between shift by one. Both indexes must be
  // valid. Nothing is announced.
  void Move(Integer CurIndex, Integer NewIndex);
  void Exchange(Integer Index1, Integer Index2);
  // Orders the items by Compare. The sort is stable, and it stays within the list whatever
  // Compare answers; if Compare throws, the list holds its items in some order.
  void Sort(const TListSortCompare& Compare);

  // Replaces this list's items with Source's, in Source's order (lnDeleted for the old ones,
  // lnAdded for the new).
  void Assign(const TList& Source);

  Integer GetCount() const { return static_cast<Integer>(FList.size()); }
  // A larger count appends nil entries; a smaller one drops the items past it, the last one
  // first. A negative count raises EListError.
  void SetCount(Integer NewCount);
  // Room for that many items without reallocating; at least GetCount(). Setting it below the
  // count raises EListError.
  Integer GetCapacity() const { return static_cast<Integer>(FList.capacity()); }
  void SetCapacity(Integer NewCapacity);

 protected:
  // Hears every non-nil pointer that enters or leaves the list, after the change.
  virtual void Notify(void* Ptr, TListNotification Action);

 private:
  std::vector<void*> FList;
};

// A list of TObject pointers. When it owns its objects (the default), every object it drops is
// deleted: by Delete, Remove, Clear, Put, SetCount and the destructor; Extract hands an object to
// the caller instead. An owning list must not hold the same object twice, nor objects that
// something else deletes. Objects are put in as TObject*; TList's untyped operations are still
// there for callers that treat the list as a TList, and must be given TObject pointers too.
class WEXRTL_API TObjectList : public TList {
  RTL_DECLARE_CLASS(TObjectList, TList)

 public:
  explicit TObjectList(bool AOwnsObjects = true) : FOwnsObjects(AOwnsObjects) {}
  ~TObjectList() override;

  bool GetOwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

  Integer Add(TObject* AObject) { return TList::Add(AObject); }
  void Insert(Integer Index, TObject* AObject) { TList::Insert(Index, AObject); }
  Integer Remove(TObject* AObject) { return TList::Remove(AObject); }
  TObject* Extract(TObject* AObject) {
    return TList::Extract(AObject) != nullptr ? AObject : nullptr;
  }
  Integer IndexOf(const TObject* AObject) const { return TList::IndexOf(AObject); }
  TObject* GetItem(Integer Index) const { return static_cast<TObject*>(Get(Index)); }
  void SetItem(Integer Index, TObject* AObject) { Put(Index, AObject); }
  TObject* First() const { return static_cast<TObject*>(TList::First()); }
  TObject* Last() const { return static_cast<TObject*>(TList::Last()); }

 protected:
  void Notify(void* Ptr, TListNotification Action) override;

  // Raises EInvalidCast: AObject, found in a typed list, is not of the Expected class.
  [[noreturn]] static void ItemClassError(const TObject* AObject, TClass Expected);

 private:
  bool FOwnsObjects;
};

// A TObjectList whose operations take and answer T, for callers that keep objects of one class.
// It is a TObjectList in every other respect (the same class at run time). An object that is
// not a T but was put in through the untyped operations makes GetItem, First, Last and Sort
// raise EInvalidCast.
template <class T>
class TObjectListOf : public TObjectList {
 public:
  using TObjectList::TObjectList;

  Integer Add(T* AObject) { return TObjectList::Add(AObject); }
  void Insert(Integer Index, T* AObject) { TObjectList::Insert(Index, AObject); }
  Integer Remove(T* AObject) { return TObjectList::Remove(AObject); }
  T* Extract(T* AObject) { return TObjectList::Extract(AObject) != nullptr ? AObject : nullptr; }
  Integer IndexOf(const T* AObject) const { return TObjectList::IndexOf(AObject); }
  T* GetItem(Integer Index) const { return Typed(TObjectList::GetItem(Index)); }
  void SetItem(Integer Index, T* AObject) { TObjectList::SetItem(Index, AObject); }
  T* First() const { return Typed(TObjectList::First()); }
  T* Last() const { return Typed(TObjectList::Last()); }
  void Sort(const std::function<int(T* Item1, T* Item2)>& Compare) {
    TList::Sort([&](void* Item1, void* Item2) {
      return Compare(Typed(static_cast<TObject*>(Item1)), Typed(static_cast<TObject*>(Item2)));
    });
  }

 private:
  static T* Typed(TObject* AObject) {
    if (AObject != nullptr && !Is<T>(AObject)) ItemClassError(AObject, T::StaticClass());
    return static_cast<T*>(AObject);
  }
};

}  // namespace rtl
