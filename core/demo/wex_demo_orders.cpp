/*
 * Publishes the order record's fields under the property names its datasets use as field names,
 * then generates the family around it. Each property gives the same member pointer for reading and
 * writing, so access goes straight to the field with no accessor between. The wide strings each
 * carry a FieldSizeAttribute, while numbers and dates carry none.
 */
#include "core/demo/wex_demo_orders.h"

#include "core/demo/wex_demo_family_internal.h"
#include "core/list/wex_field_attributes.h"

namespace wex {

RTL_IMPLEMENT_CLASS(TOrders)
RTL_PUBLISHED(TOrders) {
  using C = TOrders;
  P.Property("OrderNo", &C::FOrderNo, &C::FOrderNo);
  P.Property("CustNo", &C::FCustNo, &C::FCustNo);
  P.Property("SaleDate", &C::FSaleDate, &C::FSaleDate);
  P.Property("ShipDate", &C::FShipDate, &C::FShipDate);
  P.Property("EmpNo", &C::FEmpNo, &C::FEmpNo);
  // A new wide string property here should get its own size too; sizes differ even among the
  // ShipTo fields, with 20 for the contact and 30 for an address line.
  P.Property("ShipToContact", &C::FShipToContact, &C::FShipToContact)
      .Attribute<FieldSizeAttribute>(20);
  P.Property("ShipToAddr1", &C::FShipToAddr1, &C::FShipToAddr1).Attribute<FieldSizeAttribute>(30);
  P.Property("ShipToAddr2", &C::FShipToAddr2, &C::FShipToAddr2).Attribute<FieldSizeAttribute>(30);
  P.Property("ShipToCity", &C::FShipToCity, &C::FShipToCity).Attribute<FieldSizeAttribute>(15);
  P.Property("ShipToState", &C::FShipToState, &C::FShipToState).Attribute<FieldSizeAttribute>(20);
  P.Property("ShipToZip", &C::FShipToZip, &C::FShipToZip).Attribute<FieldSizeAttribute>(10);
  P.Property("ShipToCountry", &C::FShipToCountry, &C::FShipToCountry)
      .Attribute<FieldSizeAttribute>(20);
  P.Property("ShipToPhone", &C::FShipToPhone, &C::FShipToPhone).Attribute<FieldSizeAttribute>(15);
  P.Property("ShipVIA", &C::FShipVIA, &C::FShipVIA).Attribute<FieldSizeAttribute>(7);
  P.Property("PO", &C::FPO, &C::FPO).Attribute<FieldSizeAttribute>(15);
  P.Property("Terms", &C::FTerms, &C::FTerms).Attribute<FieldSizeAttribute>(6);
  P.Property("PaymentMethod", &C::FPaymentMethod, &C::FPaymentMethod)
      .Attribute<FieldSizeAttribute>(7);
  P.Property("ItemsTotal", &C::FItemsTotal, &C::FItemsTotal);
  P.Property("TaxRate", &C::FTaxRate, &C::FTaxRate);
  P.Property("Freight", &C::FFreight, &C::FFreight);
  P.Property("AmountPaid", &C::FAmountPaid, &C::FAmountPaid);
}

WEX_IMPLEMENT_DEMO_FAMILY(Orders)
WEX_IMPLEMENT_DEMO_REGISTER(Orders)

}  // namespace wex
