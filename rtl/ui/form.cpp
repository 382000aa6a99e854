#include "rtl/ui/form.h"

#include "rtl/typinfo/register.h"
#include "rtl/ui/application.h"
#include "rtl/ui/messages.h"
#include "rtl/ui/screen.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TCustomForm)
RTL_PUBLISHED(TCustomForm) {
  P.Property("Color", &TCustomForm::GetColor, &TCustomForm::SetColor).Default(clBtnFace);
  P.Property("Width", &TCustomForm::GetWidth, &TCustomForm::SetWidth).Stored(false);
  P.Property("Height", &TCustomForm::GetHeight, &TCustomForm::SetHeight).Stored(false);
  P.Property("ParentFont", &TCustomForm::GetParentFont, &TCustomForm::SetParentFont).Default(false);
  P.Property("Visible", &TCustomForm::GetVisible, &TCustomForm::SetVisible).Default(false);
  P.Property("ActiveControl", &TCustomForm::GetActiveControl, &TCustomForm::SetActiveControl);
  P.Property("BorderIcons", &TCustomForm::GetBorderIcons, &TCustomForm::SetBorderIcons)
      .Default(DefaultBorderIcons);
  P.Property("BorderStyle", &TCustomForm::GetBorderStyle, &TCustomForm::SetBorderStyle)
      .Default(bsSizeable);
  P.Property("ClientHeight", &TCustomForm::GetClientHeight, &TCustomForm::SetClientHeight);
  P.Property("ClientWidth", &TCustomForm::GetClientWidth, &TCustomForm::SetClientWidth);
  P.Property("Position", &TCustomForm::GetPosition, &TCustomForm::SetPosition)
      .Default(poDefaultPosOnly);
  P.Property("TextHeight", &TCustomForm::GetTextHeight, &TCustomForm::SetTextHeight).Default(13);
  P.Property("OnClose", &TCustomForm::GetOnClose, &TCustomForm::SetOnClose);
}

RTL_IMPLEMENT_CLASS(TForm)
RTL_REGISTER_CLASS(TForm);

// --- TCustomForm

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  TControl::SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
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

void TCustomForm::SetActiveControl(TWinControl* Value) {
  if (Value == FActiveControl) return;
  if (!GetComponentState().Contains(csLoading)) CheckActiveControl(Value);
  if (FActiveControl != nullptr) FActiveControl->RemoveFreeNotification(this);
  FActiveControl = Value;
  if (FActiveControl != nullptr) FActiveControl->FreeNotification(this);
}

void TCustomForm::CheckActiveControl(const TWinControl* Value) const {
  if (Value == nullptr) return;
  if (Value == this || !ContainsControl(Value)) {
    throw EInvalidOperation(SNotOnForm, {Value->GetName(), GetName()});
  }
  if (!Value->CanFocus()) throw EInvalidOperation(SCannotFocus, {Value->GetName()});
}

void TCustomForm::Loaded() {
  Inherited::Loaded();
  CheckActiveControl(FActiveControl);
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FActiveControl) FActiveControl = nullptr;
}

void TCustomForm::ControlListChange(TControl* AControl, bool Inserting) {
  Inherited::ControlListChange(AControl, Inserting);
  // A control leaving the form, or leaving a control on it, takes the focus with it.
  if (!Inserting && FActiveControl != nullptr) {
    auto* left = dynamic_cast<TWinControl*>(AControl);
    if (left != nullptr && left->ContainsControl(FActiveControl)) SetActiveControl(nullptr);
  }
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
