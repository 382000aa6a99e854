/*
 * Publishes a country's five properties and defines its component family and Register routine
 * through macros.
 */
#include "core/demo/wex_demo_country.h"

#include "core/demo/wex_demo_family_internal.h"
#include "core/list/wex_field_attributes.h"

namespace wex {

RTL_IMPLEMENT_CLASS(TCountry)
RTL_PUBLISHED(TCountry) {
  using C = TCountry;
  P.Property("Name", &C::FName, &C::FName).Attribute<FieldSizeAttribute>(24);
  P.Property("Capital", &C::FCapital, &C::FCapital).Attribute<FieldSizeAttribute>(24);
  P.Property("Continent", &C::FContinent, &C::FContinent).Attribute<FieldSizeAttribute>(24);
  // Area and Population are doubles, so unlike the text properties above they carry no field size.
  P.Property("Area", &C::FArea, &C::FArea);
  P.Property("Population", &C::FPopulation, &C::FPopulation);
}

WEX_IMPLEMENT_DEMO_FAMILY(Country)
WEX_IMPLEMENT_DEMO_REGISTER(Country)

}  // namespace wex
