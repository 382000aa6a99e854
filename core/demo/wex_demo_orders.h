// The orders customers place, with where they ship and what they cost. Each property is a field of
// a TWexOrdersList, TWexOrdersArray or TWexOrdersTable.
#pragma once

#include "core/demo/wex_demo_family.h"
#include "rtl/classes/persistent.h"
#include "rtl/system/datetime.h"

namespace wex {

class WEXCORE_API TOrders : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TOrders, rtl::TPersistent)

 public:
  rtl::Double FOrderNo = 0;
  rtl::Double FCustNo = 0;
  rtl::TDate FSaleDate;
  rtl::TDate FShipDate;
  rtl::Integer FEmpNo = 0;
  rtl::WideString FShipToContact;
  rtl::WideString FShipToAddr1;
  rtl::WideString FShipToAddr2;
  rtl::WideString FShipToCity;
  rtl::WideString FShipToState;
  rtl::WideString FShipToZip;
  rtl::WideString FShipToCountry;
  rtl::WideString FShipToPhone;
  rtl::WideString FShipVIA;
  rtl::WideString FPO;
  rtl::WideString FTerms;
  rtl::WideString FPaymentMethod;
  rtl::Double FItemsTotal = 0;
  rtl::Double FTaxRate = 0;
  rtl::Double FFreight = 0;
  rtl::Double FAmountPaid = 0;
};

WEX_DECLARE_DEMO_FAMILY(Orders)

// The Register of unit WexDemoOrders, for a designer that loads the run-time library as a
// package: the family's five components on the palette page "Wexsample".
WEXCORE_API void RegisterOrdersComponents();

}  // namespace wex
