/*
 * Ties a form's life to the screen's lists and runs its closing protocol. ShowModal loops over the
 * driver's answers and lets OnClose refuse each result; Close on a modeless form takes the same
 * CloseAction path at once, while on a modal one it only records mrCancel. In both cases caFree
 * goes through Release, so the form is not deleted while its own methods are still running.
 */
#include "rtl/ui/form.h"

#include "rtl/typinfo/register.h"
#include "rtl/ui/application.h"
#include "rtl/ui/messages.h"
#include "rtl/ui/screen.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TCustomForm)
RTL_PUBLISHED(TCustomForm) {
  P.Property("Color", &TCustomForm::GetColor, &TCustomForm::SetColor).Default(clBtnFace);
  P.Property("Visible", &TCustomForm::GetVisible, &TCustomForm::SetVisible).Default(false);
  P.Property("OnClose", &TCustomForm::GetOnClose, &TCustomForm::SetOnClose);
}

RTL_IMPLEMENT_CLASS(TForm)

// --- TCustomForm

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  TControl::SetVisible(false);
  SetColor(clBtnFace);
  Screen()->AddForm(this);
}

TCustomForm::~TCustomForm() {
  Destroying();
  Screen()->RemoveForm(this);
}

void TCustomForm::SetVisible(bool Value) {
  Inherited::SetVisible(Value);
  if (Value) Screen()->ActivateForm(this);
}

TModalResult TCustomForm::ShowModal() {
  if (GetVisible() || !GetEnabled()) throw EInvalidOperation(SCannotShowModal);
  // Hidden again and no longer modal on every exit, the driver's errors included.
  struct TModalRun {
    TCustomForm& Form;
    ~TModalRun() {
      Form.FModal = false;
      Form.Hide();
    }
  };
  FModalResult = mrNone;
  FModal = true;
  TCloseAction action = caHide;
  {
    // Set up before Show, so that an exception from Show also clears the flag and hides the form.
    TModalRun run{*this};
    Show();
    while (FModalResult == mrNone) {
      FModalResult = UIDriver().ShowModal(*this);
      // An answer of mrNone means the form is not closing, so the driver is asked again without
      // running OnClose.
      if (FModalResult == mrNone) continue;
      action = CloseAction();
      // Clearing the result keeps the loop going: mrOk refused with caNone becomes mrNone.
      if (action == caNone) FModalResult = mrNone;
    }
  }
  TModalResult result = FModalResult;
  // Waits until the inner block has ended, so the form is queued already hidden and no longer
  // modal.
  if (action == caFree) Release();
  return result;
}

void TCustomForm::Close() {
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  switch (CloseAction()) {
    case caNone:
      break;
    case caHide:
      Hide();
      break;
    case caFree:
      Release();
      break;
  }
}

void TCustomForm::Release() { Application()->ReleaseForm(this); }

TCloseAction TCustomForm::CloseAction() {
  TCloseAction action = caHide;
  DoOnClose(action);
  return action;
}

void TCustomForm::DoOnClose(TCloseAction& Action) {
  if (FOnClose) FOnClose(this, Action);
}

void TCustomForm::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  Inherited::GetChildren(Proc, Root);
  if (Root != this) return;
  for (Integer i = 0; i < GetComponentCount(); ++i) {
    TComponent* component = GetComponent(i);
    if (!component->HasParent()) Proc(component);
  }
}

// --- TForm

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

TForm::~TForm() = default;

}  // namespace rtl
