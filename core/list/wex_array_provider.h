// TWexArrayProvider: the elements of an application's array of objects (a std::vector<T*>) as
// rows. The instance is the array itself, reached through a typed view (wex_object_array.h),
// so inserting and deleting rows changes the application's vector.
//
//   std::vector<TCustomer*> customers;
//   auto* provider = TWexArrayProvider::CreateFor(Form, TCustomer::StaticClass());
//   provider->SetOwnsObjects(true);                // rows may be inserted and deleted
//   dataSet->SetDataProvider(provider);
//   dataSet->SetDataInstance(&customers);
//
// Any instance is accepted; one that is not an array shows no rows. Inserting a row makes a new
// object of the item class at the row's position, and deleting one frees its object, when the
// provider owns its rows; without ownership an insert ends silently (Abort) and a delete only
// removes the element.
#pragma once

#include "core/export.h"
#include "core/list/wex_common_data_provider.h"
#include "core/list/wex_object_array.h"

namespace wex {

class WEXCORE_API TWexArrayProvider : public TWexCommonDataProvider {
  RTL_DECLARE_CLASS(TWexArrayProvider, TWexCommonDataProvider)

 public:
  using TWexCommonDataProvider::TWexCommonDataProvider;
  ~TWexArrayProvider() override;
  static TWexArrayProvider* CreateFor(rtl::TComponent* AOwner, rtl::TClass AItemClass) {
    return NewFor<TWexArrayProvider>(AOwner, AItemClass);
  }

  // The instance as an array, or nil.
  TObjectArray* GetArray() const { return GetInstance().GetArray(); }

  // Puts Obj at Index, the elements from there on moving up; takes Index out, the elements
  // after it moving down. The array's own checks apply (TObjectArray).
  static void Insert(TObjectArray& Arr, rtl::Integer Index, rtl::TObject* Obj) {
    Arr.Insert(Index, Obj);
  }
  static void Delete(TObjectArray& Arr, rtl::Integer Index) { Arr.Delete(Index); }

  // The default item class is TObject.
  rtl::TClass GetItemClass() const override;
  // The array's length and elements; an index outside the array raises EListError.
  rtl::Integer GetItemCount() const override;
  rtl::TObject* GetItemValue(rtl::Integer Index) const override;
  // "<Array>".
  rtl::String GetMinDataClass() const override;
  void InsertItem(rtl::Integer Index) override;
  void DeleteItem(rtl::Integer Index) override;
};

}  // namespace wex
