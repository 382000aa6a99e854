// TWexListProvider: the objects of a TList (or TObjectList) as rows.
//
//   TObjectListOf<TCustomer> customers;                        // owns its customers
//   auto* provider = TWexListProvider::CreateFor(Form, TCustomer::StaticClass());
//   dataSet->SetDataProvider(provider);
//   dataSet->SetDataInstance(&customers);
//
// The list's entries must be objects. Inserting a row makes a new object of the item class at
// the row's position, and deleting one frees its object, when the provider owns its rows
// (OwnsObjects); without ownership both end silently (Abort). For a TObjectList, OwnsObjects is
// the list's own and is not stored; the list frees what it owns itself.
#pragma once

#include "core/export.h"
#include "core/list/wex_custom_list_provider.h"
#include "rtl/classes/list.h"

namespace wex {

class WEXCORE_API TWexListProvider : public TWexCustomListProvider {
  RTL_DECLARE_CLASS(TWexListProvider, TWexCustomListProvider)

 public:
  using TWexCustomListProvider::TWexCustomListProvider;
  ~TWexListProvider() override;
  static TWexListProvider* CreateFor(rtl::TComponent* AOwner, rtl::TClass AItemClass) {
    return NewFor<TWexListProvider>(AOwner, AItemClass);
  }

  // The instance as a list, or nil.
  rtl::TList* GetList() const;

  // TList; the default item class is TObject.
  rtl::TClass GetDataClass() const override;
  rtl::TClass GetItemClass() const override;
  // The list's count and entries; an index outside the list raises EListError.
  rtl::Integer GetItemCount() const override;
  rtl::TObject* GetItemValue(rtl::Integer Index) const override;
  void InsertItem(rtl::Integer Index) override;
  void DeleteItem(rtl::Integer Index) override;
  // A TObjectList's own OwnsObjects, else the option.
  bool GetOwnsObjects() const override;
  // False for a TObjectList, else the option.
  virtual bool IsOwnsObjectsStored() const;
};

}  // namespace wex
