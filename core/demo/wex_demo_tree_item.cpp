/*
 * Publishes a tree node's fields, including the ID and ParentID pair that links child to parent,
 * then generates its family. Its strings carry no size attribute, unlike the order record's.
 */
#include "core/demo/wex_demo_tree_item.h"

#include "core/demo/wex_demo_family_internal.h"

namespace wex {

RTL_IMPLEMENT_CLASS(TTreeItem)
RTL_PUBLISHED(TTreeItem) {
  using C = TTreeItem;
  P.Property("ID", &C::FID, &C::FID);
  P.Property("ParentID", &C::FParentID, &C::FParentID);
  P.Property("ItemName", &C::FItemName, &C::FItemName);
  P.Property("ItemDesc", &C::FItemDesc, &C::FItemDesc);
  P.Property("RowLevel", &C::FRowLevel, &C::FRowLevel);
  P.Property("RowOrder", &C::FRowOrder, &C::FRowOrder);
  P.Property("RowState", &C::FRowState, &C::FRowState);
}

WEX_IMPLEMENT_DEMO_FAMILY(TreeItem)
WEX_IMPLEMENT_DEMO_REGISTER(TreeItem)

}  // namespace wex
