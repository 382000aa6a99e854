// The line items of orders: which part, how many, at what discount. Each property is a field of a
// TWexItemsList, TWexItemsArray or TWexItemsTable.
#pragma once

#include "core/demo/wex_demo_family.h"
#include "rtl/classes/persistent.h"

namespace wex {

class WEXCORE_API TItems : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TItems, rtl::TPersistent)

 public:
  rtl::Double FOrderNo = 0;
  rtl::Double FItemNo = 0;
  rtl::Double FPartNo = 0;
  rtl::Integer FQty = 0;
  rtl::Double FDiscount = 0;
};

WEX_DECLARE_DEMO_FAMILY(Items)

// The Register of unit WexDemoItems, for a designer that loads the run-time library as a
// package: the family's five components on the palette page "Wexsample".
WEXCORE_API void RegisterItemsComponents();

}  // namespace wex
