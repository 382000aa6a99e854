// The Register operations of the run-time library's demonstration units: each puts its
// family's five components on the page "Wexsample", in order.
#include <gtest/gtest.h>

#include <vector>

#include "core/demo/wex_demo_country.h"
#include "core/demo/wex_demo_customer.h"
#include "core/demo/wex_demo_items.h"
#include "core/demo/wex_demo_orders.h"
#include "core/demo/wex_demo_parts.h"
#include "core/demo/wex_demo_tree_item.h"
#include "core/demo/wex_demo_vendors.h"
#include "rtl/design/registry.h"

namespace demo_test {
namespace {

using namespace rtl;
using namespace wex;

// A family that left entries behind would show up in the next family's check, because the table
// runs through one loop with one module handle.
TEST(DemoRegister, EachUnitPutsItsFamilyOnTheSamplePage) {
  // Its address serves as the module handle, so the value never matters.
  static const char module = 0;
  const struct {
    const char* Family;
    void (*Register)();
  } units[] = {{"Country", &RegisterCountryComponents},  {"Customer", &RegisterCustomerComponents},
               {"Items", &RegisterItemsComponents},      {"Orders", &RegisterOrdersComponents},
               {"Parts", &RegisterPartsComponents},      {"Vendors", &RegisterVendorsComponents},
               {"TreeItem", &RegisterTreeItemComponents}};
  for (const auto& unit : units) {
    SCOPED_TRACE(unit.Family);
    {
      // The inner block ends this scope before the checks; the entries themselves last until
      // UnRegisterModule.
      TRegistrationScope scope(&module);
      unit.Register();
    }
    std::vector<String> classes;
    for (const TPaletteEntry& entry : GetPaletteEntries("Wexsample")) {
      classes.push_back(entry.Class->ClassName());
    }
    const String n = unit.Family;
    EXPECT_EQ(GetPalettePages(), std::vector<String>{"Wexsample"});
    // Order counts here: for "Country" the list runs from TWexCountryList to
    // TWexCountryArrayProvider.
    EXPECT_EQ(classes,
              (std::vector<String>{"TWex" + n + "List", "TWex" + n + "Array", "TWex" + n + "Table",
                                   "TWex" + n + "ListProvider", "TWex" + n + "ArrayProvider"}));
    // Without this, the second round would find the first family's five classes on the page as
    // well as its own.
    UnRegisterModule(&module);
  }
}

}  // namespace
}  // namespace demo_test
