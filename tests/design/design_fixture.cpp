/*
 * Publishes the properties of the fixture's widget and the handler of its form under the names by
 * which the tests find them.
 */
#include "design_fixture.h"

#include "rtl/typinfo/register.h"

namespace designtest {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWidget)
RTL_PUBLISHED(TWidget) {
  P.Property("Caption", &TWidget::GetCaption, &TWidget::SetCaption);
  // The default matches the initial value of FSize, as those of Icons and Style match their
  // fields.
  P.Property("Size", &TWidget::GetSize, &TWidget::SetSize).Default(0);
  P.Property("Icons", &TWidget::GetIcons, &TWidget::SetIcons).Default(TBorderIcons{});
  P.Property("Style", &TWidget::GetStyle, &TWidget::SetStyle).Default(bsNone);
  P.Property("Partner", &TWidget::GetPartner, &TWidget::SetPartner);
  P.Property("Font", &TWidget::GetFont, &TWidget::SetFont);
  P.Property("OnPing", &TWidget::GetOnPing, &TWidget::SetOnPing);
}
RTL_IMPLEMENT_CLASS(TFancyWidget)
RTL_IMPLEMENT_CLASS(TDesignedForm)
RTL_PUBLISHED(TDesignedForm) { P.Method("WidgetPinged", &TDesignedForm::WidgetPinged); }

}  // namespace designtest
