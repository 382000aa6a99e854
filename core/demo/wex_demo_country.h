// The countries of the world with their capitals, areas and populations. Each property is a field
// of a TWexCountryList, TWexCountryArray or TWexCountryTable.
#pragma once

#include "core/demo/wex_demo_family.h"
#include "rtl/classes/persistent.h"

namespace wex {

class WEXCORE_API TCountry : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TCountry, rtl::TPersistent)

 public:
  rtl::WideString FName;
  rtl::WideString FCapital;
  rtl::WideString FContinent;
  rtl::Double FArea = 0;
  rtl::Double FPopulation = 0;
};

WEX_DECLARE_DEMO_FAMILY(Country)

// The Register of unit WexDemoCountry, for a designer that loads the run-time library as a
// package: the family's five components on the palette page "Wexsample".
WEXCORE_API void RegisterCountryComponents();

}  // namespace wex
