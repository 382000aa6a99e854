// The vendors who supply the parts. Each property is a field of a TWexVendorsList, TWexVendorsArray
// or TWexVendorsTable.
#pragma once

#include "core/demo/wex_demo_family.h"
#include "rtl/classes/persistent.h"

namespace wex {

class WEXCORE_API TVendors : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TVendors, rtl::TPersistent)

 public:
  rtl::Double FVendorNo = 0;
  rtl::WideString FVendorName;
  rtl::WideString FAddress1;
  rtl::WideString FAddress2;
  rtl::WideString FCity;
  rtl::WideString FState;
  rtl::WideString FZip;
  rtl::WideString FCountry;
  rtl::WideString FPhone;
  rtl::WideString FFAX;
  bool FPreferred = false;
};

WEX_DECLARE_DEMO_FAMILY(Vendors)

// The Register of unit WexDemoVendors, for a designer that loads the run-time library as a
// package: the family's five components on the palette page "Wexsample".
WEXCORE_API void RegisterVendorsComponents();

}  // namespace wex
