/*
 * Publishes a customer's properties by name, each bound to one member for both reading and
 * writing, and lets two macros define the family of demonstration components and their
 * registration.
 */
#include "core/demo/wex_demo_customer.h"

#include "core/demo/wex_demo_family_internal.h"
#include "core/list/wex_field_attributes.h"

namespace wex {

RTL_IMPLEMENT_CLASS(TCustomer)
RTL_PUBLISHED(TCustomer) {
  using C = TCustomer;
  // The string is the published name and the member pointer the storage, so renaming the member
  // leaves the property's name alone, while changing the string changes it.
  P.Property("CustNo", &C::FCustNo, &C::FCustNo);
  P.Property("Company", &C::FCompany, &C::FCompany).Attribute<FieldSizeAttribute>(30);
  P.Property("Addr1", &C::FAddr1, &C::FAddr1).Attribute<FieldSizeAttribute>(30);
  P.Property("Addr2", &C::FAddr2, &C::FAddr2).Attribute<FieldSizeAttribute>(30);
  P.Property("City", &C::FCity, &C::FCity).Attribute<FieldSizeAttribute>(15);
  P.Property("State", &C::FState, &C::FState).Attribute<FieldSizeAttribute>(20);
  P.Property("Zip", &C::FZip, &C::FZip).Attribute<FieldSizeAttribute>(10);
  P.Property("Country", &C::FCountry, &C::FCountry).Attribute<FieldSizeAttribute>(20);
  P.Property("Phone", &C::FPhone, &C::FPhone).Attribute<FieldSizeAttribute>(15);
  P.Property("FAX", &C::FFAX, &C::FFAX).Attribute<FieldSizeAttribute>(15);
  // TaxRate is published without a size attribute, as are CustNo, LastInvoiceDate and the three
  // Row properties.
  P.Property("TaxRate", &C::FTaxRate, &C::FTaxRate);
  P.Property("Contact", &C::FContact, &C::FContact).Attribute<FieldSizeAttribute>(20);
  P.Property("LastInvoiceDate", &C::FLastInvoiceDate, &C::FLastInvoiceDate);
  P.Property("RowLevel", &C::FRowLevel, &C::FRowLevel);
  P.Property("RowOrder", &C::FRowOrder, &C::FRowOrder);
  P.Property("RowState", &C::FRowState, &C::FRowState);
}

WEX_IMPLEMENT_DEMO_FAMILY(Customer)
WEX_IMPLEMENT_DEMO_REGISTER(Customer)

}  // namespace wex
