// The customers who place orders. Each property is a field of a TWexCustomerList, TWexCustomerArray
// or TWexCustomerTable.
#pragma once

#include "core/demo/wex_demo_family.h"
#include "rtl/classes/persistent.h"
#include "rtl/system/datetime.h"

namespace wex {

class WEXCORE_API TCustomer : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TCustomer, rtl::TPersistent)

 public:
  rtl::Double FCustNo = 0;
  rtl::WideString FCompany;
  rtl::WideString FAddr1;
  rtl::WideString FAddr2;
  rtl::WideString FCity;
  rtl::WideString FState;
  rtl::WideString FZip;
  rtl::WideString FCountry;
  rtl::WideString FPhone;
  rtl::WideString FFAX;
  rtl::Double FTaxRate = 0;
  rtl::WideString FContact;
  rtl::TDate FLastInvoiceDate;
  rtl::Integer FRowLevel = 0;
  rtl::String FRowOrder;
  rtl::Integer FRowState = 0;
};

WEX_DECLARE_DEMO_FAMILY(Customer)

// The Register of unit WexDemoCustomer, for a designer that loads the run-time library as a
// package: the family's five components on the palette page "Wexsample".
WEXCORE_API void RegisterCustomerComponents();

}  // namespace wex
