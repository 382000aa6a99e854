#include "rtl/ui/button.h"

#include "rtl/typinfo/register.h"
#include "rtl/ui/form.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TButton)
RTL_PUBLISHED(TButton) {
  P.Property("Cancel", &TButton::GetCancel, &TButton::SetCancel).Default(false);
  P.Property("Default", &TButton::GetDefault, &TButton::SetDefault).Default(false);
  P.Property("ModalResult", &TButton::GetModalResult, &TButton::SetModalResult).Default(mrNone);
  P.Property("OnClick", &TButton::GetOnClick, &TButton::SetOnClick);
}
RTL_REGISTER_CLASS(TButton);

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {}

TButton::~TButton() = default;

void TButton::Click() {
  TCustomForm* form = GetParentForm(this);
  if (form != nullptr && FModalResult != mrNone) form->SetModalResult(FModalResult);
  Inherited::Click();
}

}  // namespace rtl
