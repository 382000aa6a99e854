/*
 * Publishes the part record's fields and generates its dataset family and palette registration.
 * Description is the one string and the only property given a size; stock and prices are doubles,
 * so quantities may be fractional.
 */
#include "core/demo/wex_demo_parts.h"

#include "core/demo/wex_demo_family_internal.h"
#include "core/list/wex_field_attributes.h"

namespace wex {

RTL_IMPLEMENT_CLASS(TParts)
RTL_PUBLISHED(TParts) {
  using C = TParts;
  P.Property("PartNo", &C::FPartNo, &C::FPartNo);
  P.Property("VendorNo", &C::FVendorNo, &C::FVendorNo);
  P.Property("Description", &C::FDescription, &C::FDescription).Attribute<FieldSizeAttribute>(30);
  P.Property("OnHand", &C::FOnHand, &C::FOnHand);
  P.Property("OnOrder", &C::FOnOrder, &C::FOnOrder);
  P.Property("Cost", &C::FCost, &C::FCost);
  P.Property("ListPrice", &C::FListPrice, &C::FListPrice);
}

WEX_IMPLEMENT_DEMO_FAMILY(Parts)
WEX_IMPLEMENT_DEMO_REGISTER(Parts)

}  // namespace wex
