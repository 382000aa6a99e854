// TWexCollectionProvider: the items of a TCollection as rows, of the collection's declared item
// class (taken from the first collection it is given, until it is given nil). The collection
// owns its items: inserting a row adds a new item at the row's position, deleting one frees it.
#pragma once

#include "core/export.h"
#include "core/list/wex_custom_list_provider.h"
#include "rtl/classes/collection.h"

namespace wex {

class WEXCORE_API TWexCollectionProvider : public TWexCustomListProvider {
  RTL_DECLARE_CLASS(TWexCollectionProvider, TWexCustomListProvider)

 public:
  using TWexCustomListProvider::TWexCustomListProvider;
  ~TWexCollectionProvider() override;
  static TWexCollectionProvider* CreateFor(rtl::TComponent* AOwner, rtl::TClass AItemClass) {
    return NewFor<TWexCollectionProvider>(AOwner, AItemClass);
  }

  // The instance as a collection, or nil.
  rtl::TCollection* GetCollection() const;

  // TCollection.
  rtl::TClass GetDataClass() const override;
  // The collection's count and items; an index outside it raises EListError.
  rtl::Integer GetItemCount() const override;
  rtl::TObject* GetItemValue(rtl::Integer Index) const override;
  void InsertItem(rtl::Integer Index) override;
  void DeleteItem(rtl::Integer Index) override;

 protected:
  // The collection's item class.
  rtl::TClass DetectItemClass() const override;
};

}  // namespace wex
