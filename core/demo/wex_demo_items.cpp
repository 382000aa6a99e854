/*
 * Publishes the numeric fields of an order's line by property name, without size attributes, then
 * generates the record's datasets, providers and palette registration.
 */
#include "core/demo/wex_demo_items.h"

#include "core/demo/wex_demo_family_internal.h"

namespace wex {

RTL_IMPLEMENT_CLASS(TItems)
RTL_PUBLISHED(TItems) {
  using C = TItems;
  P.Property("OrderNo", &C::FOrderNo, &C::FOrderNo);
  P.Property("ItemNo", &C::FItemNo, &C::FItemNo);
  P.Property("PartNo", &C::FPartNo, &C::FPartNo);
  P.Property("Qty", &C::FQty, &C::FQty);
  P.Property("Discount", &C::FDiscount, &C::FDiscount);
}

WEX_IMPLEMENT_DEMO_FAMILY(Items)
WEX_IMPLEMENT_DEMO_REGISTER(Items)

}  // namespace wex
