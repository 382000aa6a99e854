// The typed object-backed datasets: each carries its own provider of a fixed kind, made the
// first time the dataset needs it (CreateDataProvider, which a descendant overrides to attach a
// provider of its own class), owned by the dataset and stored with it in form files as a
// sub-component ("DataProvider.AddIndexField = True"). Each takes its container under the
// container's own type.
//
//   TWexList* customers = TWexList::CreateFor(Form, &list, TCustomer::StaticClass());
//   customers->Open();                          // one field per published property of TCustomer
//
//   TWexTable* orders = TWexTable::CreateFor(Form, TOrder::StaticClass());
//   orders->Open();
//   orders->Append(); ...; orders->Post();      // a new TOrder in the table's own list
//
//   TWexArray       TWexArrayProvider       an application's std::vector<T*>, through a view
//   TWexList        TWexListProvider        a TList
//   TWexTable       TWexListProvider        its own TObjectList, which owns the rows
//   TWexObject      TWexObjectProvider      one object, one row
//   TWexCollection  TWexCollectionProvider  a TCollection
//
// A container of the wrong class is refused by the provider when it is assigned.
#pragma once

#include <memory>
#include <vector>

#include "core/list/wex_array_provider.h"
#include "core/list/wex_collection_provider.h"
#include "core/list/wex_custom_data_set.h"
#include "core/list/wex_list_provider.h"
#include "core/list/wex_object_provider.h"
#include "rtl/classes/created_on_first_use.h"

namespace wex {

// The common base of the typed datasets; it adds nothing.
class WEXCORE_API TWexCommonDataSet : public TWexCustomDataSet {
  RTL_DECLARE_CLASS(TWexCommonDataSet, TWexCustomDataSet)

 public:
  using TWexCustomDataSet::TWexCustomDataSet;
  ~TWexCommonDataSet() override;
};

// What the typed datasets share: the built-in provider of class TProvider, made on first use,
// and the instance under the container's type: read as TInstance (a pointer), assigned and
// supplied by OnInitInstance as TAssigned (the same, but for an array: the shared view of the
// application's vector). Each typed dataset class derives from one instance of it.
template <class TInstance, class TProvider, class TAssigned = TInstance>
class WEXCORE_API TWexTypedDataSet : public TWexCommonDataSet {
 public:
  using TInitInstanceEvent =
      rtl::TEvent<void(rtl::TDataSet* DataSet, TAssigned& DataInstance, rtl::TClass& ItemClass)>;

  explicit TWexTypedDataSet(rtl::TComponent* AOwner) : TWexCommonDataSet(AOwner) {}
  // Closes the dataset, then detaches and frees the built-in provider.
  ~TWexTypedDataSet() override;

  // The built-in provider, made and attached the first time anything needs it; it is named
  // "InternalDataProvider" and is a sub-component of the dataset. A provider of another class
  // attached through TWexCustomDataSet::SetDataProvider reads as nil here.
  TProvider* GetDataProvider() const;

  // The container; assigning follows TWexCustomDataSet::SetDataInstance.
  TInstance GetDataInstance();
  void SetDataInstance(TAssigned Value);

  // The typed handler; without one, a handler given to TWexCustomDataSet's untyped
  // OnInitInstance is asked instead.
  const TInitInstanceEvent& GetOnInitInstance() const { return FOnInitInstance; }
  void SetOnInitInstance(TInitInstanceEvent Value) { FOnInitInstance = std::move(Value); }

 protected:
  // The factory of the built-in provider: a provider of class TProvider without owner.
  virtual std::unique_ptr<TProvider> CreateDataProvider();
  // Detaches the built-in provider, then frees it.
  virtual void DestroyDataProvider();
  void PrepareCompanions() const override;
  void DoOnInitInstance(TDataInstance& DataInstance, rtl::TClass& ItemClass) override;

  // Sets the built-in provider's item class, then assigns the container: what CreateFor does.
  void SetUpFor(TAssigned ADataInstance, rtl::TClass AItemClass);

 private:
  // CreateDataProvider's provider, marked, named and attached.
  std::unique_ptr<TProvider> MakeDataProvider();

  rtl::TCreatedOnFirstUse<TProvider, TWexTypedDataSet> FBuiltInProvider{
      this, &TWexTypedDataSet::MakeDataProvider};
  TInitInstanceEvent FOnInitInstance;
};

// --- The array.

using TWexArrayDataSet = TWexTypedDataSet<TObjectArray*, TWexArrayProvider, PObjectArray>;
using TInitArrayInstanceEvent = TWexArrayDataSet::TInitInstanceEvent;

// The array of objects an application keeps in a std::vector<T*>, through a view of it
// (ObjectArrayOf(vector)); rows inserted and deleted change the application's vector.
class WEXCORE_API TWexCustomArray : public TWexArrayDataSet {
  RTL_DECLARE_CLASS(TWexCustomArray, TWexCommonDataSet)

 public:
  using TWexTypedDataSet::TWexTypedDataSet;
  ~TWexCustomArray() override;
  using TWexArrayDataSet::SetDataInstance;
  // The application's vector itself, through a view of it (nil: none).
  template <class T>
  void SetDataInstance(std::vector<T*>* Array) {
    SetDataInstance(Array != nullptr ? ObjectArrayOf(*Array) : nullptr);
  }
  // A dataset over ADataInstance whose rows are of AItemClass (nil: TObject).
  static TWexCustomArray* CreateFor(rtl::TComponent* AOwner, PObjectArray ADataInstance,
                                    rtl::TClass AItemClass);
};

class WEXCORE_API TWexArray : public TWexCustomArray {
  RTL_DECLARE_CLASS(TWexArray, TWexCustomArray)

 public:
  using TWexCustomArray::TWexCustomArray;
  ~TWexArray() override;
  static TWexArray* CreateFor(rtl::TComponent* AOwner, PObjectArray ADataInstance,
                              rtl::TClass AItemClass);
};

// --- The list: an application's TList of objects.

using TInitListInstanceEvent = TWexTypedDataSet<rtl::TList*, TWexListProvider>::TInitInstanceEvent;

class WEXCORE_API TWexCustomList : public TWexTypedDataSet<rtl::TList*, TWexListProvider> {
  RTL_DECLARE_CLASS(TWexCustomList, TWexCommonDataSet)

 public:
  using TWexTypedDataSet::TWexTypedDataSet;
  ~TWexCustomList() override;
  // A dataset over ADataInstance whose rows are of AItemClass (nil: TObject).
  static TWexCustomList* CreateFor(rtl::TComponent* AOwner, rtl::TList* ADataInstance,
                                   rtl::TClass AItemClass);
};

class WEXCORE_API TWexList : public TWexCustomList {
  RTL_DECLARE_CLASS(TWexList, TWexCustomList)

 public:
  using TWexCustomList::TWexCustomList;
  ~TWexList() override;
  static TWexList* CreateFor(rtl::TComponent* AOwner, rtl::TList* ADataInstance,
                             rtl::TClass AItemClass);
};

// --- The table: a list of its own that owns its rows. Appending a row creates an object of the
// item class in the list, deleting one frees it, and destroying the table frees them all. Its
// rows are kept in the form file also at design time.

using TInitTableInstanceEvent = rtl::TEvent<void(rtl::TDataSet* DataSet, rtl::TClass& ItemClass)>;

class WEXCORE_API TWexCustomTable : public TWexCustomList {
  RTL_DECLARE_CLASS(TWexCustomTable, TWexCustomList)

 public:
  using TWexCustomList::TWexCustomList;
  // Closes the dataset and frees the list with every row object.
  ~TWexCustomTable() override;
  // A table whose rows are of AItemClass (nil: TObject).
  static TWexCustomTable* CreateFor(rtl::TComponent* AOwner, rtl::TClass AItemClass);

  // The table's own list; it is never replaced.
  rtl::TObjectList* GetDataInstance();

  const TInitTableInstanceEvent& GetOnInitInstance() const { return FOnInitInstance; }
  void SetOnInitInstance(TInitTableInstanceEvent Value) { FOnInitInstance = std::move(Value); }

 protected:
  // The factory of the table's list: a TObjectList that owns its objects.
  virtual std::unique_ptr<rtl::TObjectList> CreateDataInstance();
  // Closes the dataset, drops the instance and frees the list with its row objects.
  virtual void DestroyDataInstance();
  // Makes the list with the provider, and takes it as the instance.
  void PrepareCompanions() const override;
  bool DoGetInternalDataInstance() const override { return true; }
  // Offers the application to choose the item class once loading ends; nil means TObject.
  void InitInstance() override;
  using TWexCustomList::DoOnInitInstance;
  virtual void DoOnInitInstance(rtl::TClass& ItemClass);

 private:
  // The table's list is never replaced.
  using TWexCustomList::SetDataInstance;
  rtl::TCreatedOnFirstUse<rtl::TObjectList, TWexCustomTable> FTableList{
      this, &TWexCustomTable::CreateDataInstance};
  // Whether the list is the instance (taken once, on first use).
  mutable bool FTableListTaken = false;
  TInitTableInstanceEvent FOnInitInstance;
};

class WEXCORE_API TWexTable : public TWexCustomTable {
  RTL_DECLARE_CLASS(TWexTable, TWexCustomTable)

 public:
  using TWexCustomTable::TWexCustomTable;
  ~TWexTable() override;
  static TWexTable* CreateFor(rtl::TComponent* AOwner, rtl::TClass AItemClass);
};

// --- The object: one object, one row; its item class is the object's own class.

using TInitObjectInstanceEvent =
    TWexTypedDataSet<rtl::TObject*, TWexObjectProvider>::TInitInstanceEvent;

class WEXCORE_API TWexCustomObject : public TWexTypedDataSet<rtl::TObject*, TWexObjectProvider> {
  RTL_DECLARE_CLASS(TWexCustomObject, TWexCommonDataSet)

 public:
  using TWexTypedDataSet::TWexTypedDataSet;
  ~TWexCustomObject() override;
  static TWexCustomObject* CreateFor(rtl::TComponent* AOwner, rtl::TObject* ADataInstance);
};

class WEXCORE_API TWexObject : public TWexCustomObject {
  RTL_DECLARE_CLASS(TWexObject, TWexCustomObject)

 public:
  using TWexCustomObject::TWexCustomObject;
  ~TWexObject() override;
  static TWexObject* CreateFor(rtl::TComponent* AOwner, rtl::TObject* ADataInstance);
};

// --- The collection: one row per item; its item class is the collection's declared one.

using TInitCollectionInstanceEvent =
    TWexTypedDataSet<rtl::TCollection*, TWexCollectionProvider>::TInitInstanceEvent;

class WEXCORE_API TWexCustomCollection
    : public TWexTypedDataSet<rtl::TCollection*, TWexCollectionProvider> {
  RTL_DECLARE_CLASS(TWexCustomCollection, TWexCommonDataSet)

 public:
  using TWexTypedDataSet::TWexTypedDataSet;
  ~TWexCustomCollection() override;
  static TWexCustomCollection* CreateFor(rtl::TComponent* AOwner, rtl::TCollection* ADataInstance);
};

class WEXCORE_API TWexCollection : public TWexCustomCollection {
  RTL_DECLARE_CLASS(TWexCollection, TWexCustomCollection)

 public:
  using TWexCustomCollection::TWexCustomCollection;
  ~TWexCollection() override;
  static TWexCollection* CreateFor(rtl::TComponent* AOwner, rtl::TCollection* ADataInstance);
};

extern template class TWexTypedDataSet<TObjectArray*, TWexArrayProvider, PObjectArray>;
extern template class TWexTypedDataSet<rtl::TList*, TWexListProvider>;
extern template class TWexTypedDataSet<rtl::TObject*, TWexObjectProvider>;
extern template class TWexTypedDataSet<rtl::TCollection*, TWexCollectionProvider>;

}  // namespace wex
