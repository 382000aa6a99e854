// TDataModule: a root for non-visual components — datasets, data sources, providers — that
// several forms share, designed and stored like a form but never shown.
//
//   auto* data = new TDataModule(Application());
//   data->SetName("Data");
//   auto* orders = new TWexData(data);         // owned by the data module
//
// A data module joins the screen's data modules (Screen()->GetDataModule) when it is created and
// leaves them when it is destroyed.
#pragma once

#include "rtl/classes/component.h"

namespace rtl {

class WEXRTL_API TDataModule : public TComponent {
  RTL_DECLARE_CLASS(TDataModule, TComponent)

 public:
  explicit TDataModule(TComponent* AOwner);
  ~TDataModule() override;

  // Hands Proc the components it owns that are stored in its own entry (those without a parent
  // control), in their order, when Root is the data module itself.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
};

}  // namespace rtl
