// The nodes of a tree, each naming its parent's ID in ParentID (0 for a root). Each property is a
// field of a TWexTreeItemList, TWexTreeItemArray or TWexTreeItemTable.
#pragma once

#include "core/demo/wex_demo_family.h"
#include "rtl/classes/persistent.h"

namespace wex {

class WEXCORE_API TTreeItem : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TTreeItem, rtl::TPersistent)

 public:
  rtl::Integer FID = 0;
  rtl::Integer FParentID = 0;
  rtl::String FItemName;
  rtl::String FItemDesc;
  rtl::Integer FRowLevel = 0;
  rtl::String FRowOrder;
  rtl::Integer FRowState = 0;
};

WEX_DECLARE_DEMO_FAMILY(TreeItem)

// The Register of unit WexDemoTreeItem, for a designer that loads the run-time library as a
// package: the family's five components on the palette page "Wexsample".
WEXCORE_API void RegisterTreeItemComponents();

}  // namespace wex
