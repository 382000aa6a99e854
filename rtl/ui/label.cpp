/*
 * Implements a label that points at a control it does not own. SetFocusControl asks that control
 * to report its removal, and Notification clears the pointer when the report comes, so the two
 * must stay paired.
 */
#include "rtl/ui/label.h"

#include "rtl/typinfo/register.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TLabel)
RTL_PUBLISHED(TLabel) {
  P.Property("FocusControl", &TLabel::GetFocusControl, &TLabel::SetFocusControl);
  P.Property("OnClick", &TLabel::GetOnClick, &TLabel::SetOnClick);
  P.Property("OnDblClick", &TLabel::GetOnDblClick, &TLabel::SetOnDblClick);
}
RTL_REGISTER_CLASS(TLabel);

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {}

TLabel::~TLabel() = default;

void TLabel::SetFocusControl(TWinControl* Value) {
  if (Value == FFocusControl) return;
  // The old control is released first, so changing targets leaves no watch behind on it.
  if (FFocusControl != nullptr) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (FFocusControl != nullptr) FFocusControl->FreeNotification(this);
}

void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

}  // namespace rtl
