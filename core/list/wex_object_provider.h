// TWexObjectProvider: one object as a dataset of one row, whose fields are the properties of
// the object's own class (taken from the first instance it is given, until it is given nil).
// Rows are never inserted or deleted: both end silently (Abort).
#pragma once

#include "core/export.h"
#include "core/list/wex_custom_list_provider.h"

namespace wex {

class WEXCORE_API TWexObjectProvider : public TWexCustomListProvider {
  RTL_DECLARE_CLASS(TWexObjectProvider, TWexCustomListProvider)

 public:
  using TWexCustomListProvider::TWexCustomListProvider;
  ~TWexObjectProvider() override;
  static TWexObjectProvider* CreateFor(rtl::TComponent* AOwner, rtl::TClass AItemClass) {
    return NewFor<TWexObjectProvider>(AOwner, AItemClass);
  }

  // The instance, or nil.
  rtl::TObject* GetObject() const { return GetInstance().GetObject(); }

  rtl::TClass GetDataClass() const override;
  // One row with an instance, none without.
  rtl::Integer GetItemCount() const override;
  // The instance, for every Index.
  rtl::TObject* GetItemValue(rtl::Integer Index) const override;

 protected:
  // The instance's class.
  rtl::TClass DetectItemClass() const override;
};

}  // namespace wex
