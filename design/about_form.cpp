#include "design/about_form.h"

#include "design/messages.h"
#include "rtl/system/format.h"
#include "rtl/ui/application.h"
#include "rtl/ui/button.h"
#include "rtl/ui/label.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexAboutForm)

TWexAboutForm::TWexAboutForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(SAboutCaption);
  SetBorderStyle(bsDialog);
  SetBorderIcons({biSystemMenu});
  SetPosition(poScreenCenter);
  SetClientWidth(280);
  SetClientHeight(130);
  auto* product = CreateControl<TLabel>(this, "ProductLabel", this);
  product->SetBounds(16, 16, 248, 29);
  product->GetFont()->SetSize(18);
  product->GetFont()->SetStyle({fsBold});
  product->SetCaption(SProductCaption);
  auto* version = CreateControl<TLabel>(this, "VersionLabel", this);
  version->SetBounds(16, 56, 248, 13);
  version->SetCaption(Format(SAboutVersion, {SProductVersion, SProductBuild}));
  auto* ok = CreateControl<TButton>(this, "OKButton", this);
  ok->SetBounds(102, 92, 75, 25);
  ok->SetCaption(SOKCaption);
  ok->SetDefault(true);
  ok->SetCancel(true);
  ok->SetModalResult(mrOk);
}

TWexAboutForm::~TWexAboutForm() = default;

void TWexAboutForm::DoOnClose(TCloseAction& Action) {
  Action = caFree;
  TForm::DoOnClose(Action);
}

void ShowAboutForm() { (new TWexAboutForm(Application()))->ShowModal(); }

}  // namespace wex
