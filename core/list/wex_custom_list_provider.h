// TWexCustomListProvider: the base of the providers whose instance is an object (a list, a
// single object, a collection): it accepts any object as its container.
#pragma once

#include "core/export.h"
#include "core/list/wex_common_data_provider.h"

namespace wex {

class WEXCORE_API TWexCustomListProvider : public TWexCommonDataProvider {
  RTL_DECLARE_CLASS(TWexCustomListProvider, TWexCommonDataProvider)

 public:
  using TWexCommonDataProvider::TWexCommonDataProvider;
  ~TWexCustomListProvider() override;

  // TObject.
  rtl::TClass GetDataClass() const override;
};

}  // namespace wex
