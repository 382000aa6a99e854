// The parts on sale, with their vendor, stock and prices. Each property is a field of a
// TWexPartsList, TWexPartsArray or TWexPartsTable.
#pragma once

#include "core/demo/wex_demo_family.h"
#include "rtl/classes/persistent.h"

namespace wex {

class WEXCORE_API TParts : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TParts, rtl::TPersistent)

 public:
  rtl::Double FPartNo = 0;
  rtl::Double FVendorNo = 0;
  rtl::WideString FDescription;
  rtl::Double FOnHand = 0;
  rtl::Double FOnOrder = 0;
  rtl::Double FCost = 0;
  rtl::Double FListPrice = 0;
};

WEX_DECLARE_DEMO_FAMILY(Parts)

// The Register of unit WexDemoParts, for a designer that loads the run-time library as a
// package: the family's five components on the palette page "Wexsample".
WEXCORE_API void RegisterPartsComponents();

}  // namespace wex
