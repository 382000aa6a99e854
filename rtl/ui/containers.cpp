/*
 * Registers the two framing controls as classes whose published OnClick goes through accessors
 * inherited from TControl; their constructors and destructors add nothing to what TWinControl
 * does.
 */
#include "rtl/ui/containers.h"

#include "rtl/typinfo/register.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TGroupBox)
RTL_PUBLISHED(TGroupBox) { P.Property("OnClick", &TGroupBox::GetOnClick, &TGroupBox::SetOnClick); }
RTL_REGISTER_CLASS(TGroupBox);

RTL_IMPLEMENT_CLASS(TPanel)
RTL_PUBLISHED(TPanel) { P.Property("OnClick", &TPanel::GetOnClick, &TPanel::SetOnClick); }
RTL_REGISTER_CLASS(TPanel);

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {}

TGroupBox::~TGroupBox() = default;

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {}

TPanel::~TPanel() = default;

}  // namespace rtl
