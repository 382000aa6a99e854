/*
 * Keeps the data module in the screen's list for its lifetime, and hands out as children only
 * owned components without a parent, and only when it is itself the root.
 */
#include "rtl/ui/data_module.h"

#include "rtl/ui/screen.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TDataModule)
RTL_REGISTER_CLASS(TDataModule);

TDataModule::TDataModule(TComponent* AOwner) : TComponent(AOwner) { Screen()->AddDataModule(this); }

TDataModule::~TDataModule() {
  Destroying();
  Screen()->RemoveDataModule(this);
}

void TDataModule::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  if (Root != this) return;
  for (Integer i = 0; i < GetComponentCount(); ++i) {
    TComponent* component = GetComponent(i);
    if (!component->HasParent()) Proc(component);
  }
}

}  // namespace rtl
