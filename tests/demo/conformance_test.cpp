// The typed demonstration datasets run the dataset conformance suite as their bases do, their
// rows being objects of TConformanceRow: the item class the conformance makers give replaces
// the family's record class, whose properties cannot hold the suite's tables.
#include <memory>

#include "core/demo/wex_demo.h"
#include "core/demo/wex_demo_country.h"
#include "core/demo/wex_demo_customer.h"
#include "core/demo/wex_demo_items.h"
#include "core/demo/wex_demo_orders.h"
#include "core/demo/wex_demo_parts.h"
#include "core/demo/wex_demo_tree_item.h"
#include "core/demo/wex_demo_vendors.h"
#include "object_dataset_makers.h"

namespace wextest {
namespace {

// The list, the array and the table of family N.
#define DEMO_FAMILY_CONFORMANCE(N)                                                            \
  WEX_INSTANTIATE_DATASET_CONFORMANCE(                                                        \
      TWex##N##List, [] { return std::make_unique<TTypedListMaker<wex::TWex##N##List>>(); }); \
  WEX_INSTANTIATE_DATASET_CONFORMANCE(                                                        \
      TWex##N##Array, [] { return std::make_unique<TArrayMaker<wex::TWex##N##Array>>(); });   \
  WEX_INSTANTIATE_DATASET_CONFORMANCE(                                                        \
      TWex##N##Table, [] { return std::make_unique<TTableMaker<wex::TWex##N##Table>>(); })

DEMO_FAMILY_CONFORMANCE(Child);
DEMO_FAMILY_CONFORMANCE(Employee);
DEMO_FAMILY_CONFORMANCE(Country);
DEMO_FAMILY_CONFORMANCE(Customer);
DEMO_FAMILY_CONFORMANCE(Items);
DEMO_FAMILY_CONFORMANCE(Orders);
DEMO_FAMILY_CONFORMANCE(Parts);
DEMO_FAMILY_CONFORMANCE(Vendors);
DEMO_FAMILY_CONFORMANCE(TreeItem);

}  // namespace
}  // namespace wextest
