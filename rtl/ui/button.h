// TButton: a push button. Clicking it (Click, as a person's click or a key does) sets its
// form's modal result to the button's ModalResult when that is not mrNone, so that a modal form
// closes, and then fires OnClick: the handler sees the modal result already set and may set it
// back to mrNone to keep the form open.
//
//   auto* ok = new TButton(Form);
//   ok->SetParent(Form);
//   ok->SetCaption("OK");
//   ok->SetDefault(true);                      // Enter on the form clicks it
//   ok->SetModalResult(mrOk);
//   ok->SetOnClick([](TObject*) { Apply(); });
//
// Default and Cancel make the button the one that Enter, and Escape, click on its form (see
// TCustomForm::GetDefaultButton). Published, after a windowed control's: Cancel and Default
// (default false), ModalResult (default mrNone) and OnClick.
#pragma once

#include "rtl/ui/control.h"
#include "rtl/ui/ui_driver.h"

namespace rtl {

class WEXRTL_API TButton : public TWinControl {
  RTL_DECLARE_CLASS(TButton, TWinControl)

 public:
  explicit TButton(TComponent* AOwner);
  ~TButton() override;

  void Click() override;

  bool GetDefault() const { return FDefault; }
  void SetDefault(bool Value) { FDefault = Value; }
  bool GetCancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  TModalResult GetModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }

 private:
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
};

}  // namespace rtl
