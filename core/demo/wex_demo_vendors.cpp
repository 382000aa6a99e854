/*
 * Publishes the vendor record's fields as readable and writable properties, then generates its
 * list, array and table datasets with their providers and palette registration. The text fields
 * carry individual sizes, set here and not in the record class.
 */
#include "core/demo/wex_demo_vendors.h"

#include "core/demo/wex_demo_family_internal.h"
#include "core/list/wex_field_attributes.h"

namespace wex {

RTL_IMPLEMENT_CLASS(TVendors)
RTL_PUBLISHED(TVendors) {
  using C = TVendors;
  P.Property("VendorNo", &C::FVendorNo, &C::FVendorNo);
  P.Property("VendorName", &C::FVendorName, &C::FVendorName).Attribute<FieldSizeAttribute>(30);
  P.Property("Address1", &C::FAddress1, &C::FAddress1).Attribute<FieldSizeAttribute>(30);
  P.Property("Address2", &C::FAddress2, &C::FAddress2).Attribute<FieldSizeAttribute>(30);
  // Sizes are chosen per record: a city has 20 here, but ShipToCity in the order record has 15.
  P.Property("City", &C::FCity, &C::FCity).Attribute<FieldSizeAttribute>(20);
  P.Property("State", &C::FState, &C::FState).Attribute<FieldSizeAttribute>(20);
  P.Property("Zip", &C::FZip, &C::FZip).Attribute<FieldSizeAttribute>(10);
  P.Property("Country", &C::FCountry, &C::FCountry).Attribute<FieldSizeAttribute>(15);
  P.Property("Phone", &C::FPhone, &C::FPhone).Attribute<FieldSizeAttribute>(15);
  P.Property("FAX", &C::FFAX, &C::FFAX).Attribute<FieldSizeAttribute>(15);
  P.Property("Preferred", &C::FPreferred, &C::FPreferred);
}

WEX_IMPLEMENT_DEMO_FAMILY(Vendors)
WEX_IMPLEMENT_DEMO_REGISTER(Vendors)

}  // namespace wex
