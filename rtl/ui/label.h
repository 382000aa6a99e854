// TLabel: a text on a form that a person reads and cannot type into; it never takes the focus.
// FocusControl names the windowed control that its accelerator ("&Name") moves the focus to.
//
//   auto* caption = new TLabel(Form);
//   caption->SetParent(Form);
//   caption->SetCaption("&Name:");
//   caption->SetFocusControl(nameEdit);
//
// Publishes what a control does, FocusControl, OnClick and OnDblClick.
#pragma once

#include "rtl/ui/control.h"

namespace rtl {

class WEXRTL_API TLabel : public TControl {
  RTL_DECLARE_CLASS(TLabel, TControl)

 public:
  explicit TLabel(TComponent* AOwner);
  ~TLabel() override;

  // Not owned: watched by free notification, so that it is nil once that control is gone.
  TWinControl* GetFocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TWinControl* FFocusControl = nullptr;
};

}  // namespace rtl
