// TWexCollectionProvider: the items of a TCollection as rows, of the collection's declared item
// class (taken from the first collection it is given, until it is given nil). The collection
// owns its items: inserting a row adds a new item at the row's position, deleting one frees it.
#pragma once

#include "core/export.h"
#include "core/list/wex_custom_list_provider.h"
#include "core/platform.h"
#include "rtl/classes/collection.h"

namespace wex {

class WEXCORE_API TWexCollectionProvider : public TWexCustomListProvider {
  RTL_DECLARE_CLASS(TWexCollectionProvider, TWexCustomListProvider)

 public:
  using TWexCustomListProvider::TWexCustomListProvider;
  ~TWexCollectionProvider() override;
  static TWexCollectionProvider* CreateFor(TComponent* AOwner, TClass AItemClass) {
    return NewFor<TWexCollectionProvider>(AOwner, AItemClass);
  }

  // The instance as a collection, or nil.
  TCollection* GetCollection() const;

  // TCollection.
  TClass GetDataClass() const override;
  // The collection's count and items; an index outside it raises EListError.
  Integer GetItemCount() const override;
  TObject* GetItemValue(Integer Index) const override;
  void InsertItem(Integer Index) override;
  void DeleteItem(Integer Index) override;

 protected:
  // The collection's item class.
  TClass DetectItemClass() const override;
};

}  // namespace wex
