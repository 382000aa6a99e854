// Forms: TCustomForm, a top-level window that the screen lists and that can be shown modally
// through the user-interface driver, and TForm, the form an application designs.
//
//   TForm dialog(nullptr);
//   dialog.SetCaption("Assign Data");
//   if (dialog.ShowModal() == mrOk) Apply();    // the active driver answers
//
// A form joins the screen's forms (Screen()->GetForm) when it is created and leaves them when it
// is destroyed. It starts hidden, in the colour clBtnFace, with its own font (ParentFont false);
// showing it makes it the screen's active form. It publishes what a control does, with Color
// defaulting to clBtnFace, ParentFont to false and Visible to false, its size as ClientWidth
// and ClientHeight instead of Width and Height (this platform draws no frame, so the client area
// is the whole form), and ActiveControl, BorderIcons, BorderStyle, Position, TextHeight and the
// event OnClose.
//
// Focus. ActiveControl is the control that has the focus, a windowed control on the form or
// nil. A control that is destroyed or taken off the form stops being active.
//
// Closing. ShowModal asks the driver until the form closes with a modal result other than
// mrNone; then OnClose may keep it open (caNone: the driver is asked again), hide it (caHide,
// the default) or free it (caFree: it is released). Close on a modal form sets ModalResult to
// mrCancel; on any other form it runs OnClose the same way. A released form is destroyed by
// Application()->ProcessMessages(), so that a form may release itself from the handler of one of
// its own controls.
#pragma once

#include "rtl/classes/event.h"
#include "rtl/typinfo/type_registry.h"
#include "rtl/ui/control.h"
#include "rtl/ui/ui_driver.h"

namespace rtl {

enum TCloseAction : Byte { caNone, caHide, caFree };
RTL_ENUMERATION(TCloseAction, caNone, caHide, caFree)

// The frame of a form, and the buttons in its title bar.
enum TFormBorderStyle : Byte {
  bsNone,
  bsSingle,
  bsSizeable,
  bsDialog,
  bsToolWindow,
  bsSizeToolWin
};
RTL_ENUMERATION(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow,
                bsSizeToolWin)
enum TBorderIcon : Byte { biSystemMenu, biMinimize, biMaximize, biHelp };
RTL_ENUMERATION(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
using TBorderIcons = TSmallSet<TBorderIcon>;
inline constexpr TBorderIcons DefaultBorderIcons{biSystemMenu, biMinimize, biMaximize};

// Where a form appears when it is shown.
enum TPosition : Byte {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
RTL_ENUMERATION(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly,
                poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter)

// Hears that Sender closes; Action says what follows and may be changed.
using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;

class WEXRTL_API TCustomForm : public TWinControl {
  RTL_DECLARE_CLASS(TCustomForm, TWinControl)

 public:
  // A hidden form, listed by the screen.
  explicit TCustomForm(TComponent* AOwner);
  // Leaves the screen's forms (and its activation order) before its controls are destroyed.
  ~TCustomForm() override;

  // Showing a form makes it the active form; showing it again activates it again.
  void SetVisible(bool Value) override;
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  // The result the form closes with; setting it on a modal form is how a handler ends the
  // modal run (the driver answers it).
  TModalResult GetModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }

  // Shows the form modally through the active driver and answers its modal result (see
  // Closing above); the form is hidden again afterwards, also when the driver raises, which
  // reaches the caller. A visible or disabled form raises EInvalidOperation SCannotShowModal.
  virtual TModalResult ShowModal();
  // True while ShowModal runs.
  bool IsModal() const { return FModal; }

  // Closes the form (see Closing above).
  void Close();
  // Queues the form for destruction by Application()->ProcessMessages(); until then it stays
  // as it is. Destroying it earlier is allowed.
  void Release();

  const TCloseEvent& GetOnClose() const { return FOnClose; }
  void SetOnClose(TCloseEvent Value) { FOnClose = std::move(Value); }

  // The control that has the focus, or nil. Setting a control that is not on the form raises
  // EInvalidOperation (SNotOnForm), one that cannot take the focus EInvalidOperation
  // (SCannotFocus); while the form is loaded from a form file the focus rule waits for Loaded.
  TWinControl* GetActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Value);

  // The size of the area inside the frame: the form's own size here (see above).
  Integer GetClientWidth() const { return GetWidth(); }
  void SetClientWidth(Integer Value) { SetWidth(Value); }
  Integer GetClientHeight() const { return GetHeight(); }
  void SetClientHeight(Integer Value) { SetHeight(Value); }

  TFormBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value) { FBorderStyle = Value; }
  TBorderIcons GetBorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value) { FBorderIcons = Value; }
  TPosition GetPosition() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  // The height in pixels of a line of text in the form's font, as the form was designed with
  // (default 13); kept for the layout, which this platform does not scale.
  Integer GetTextHeight() const { return FTextHeight; }
  void SetTextHeight(Integer Value) { FTextHeight = Value; }

  // Hands Proc the controls on the form that Root owns and, when Root is the form itself, the
  // components it owns that are no controls (those HasParent denies), in their order.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

 protected:
  // Fires OnClose, when assigned, with this form as the sender.
  virtual void DoOnClose(TCloseAction& Action);
  // Checks the active control read from a form file (see SetActiveControl).
  void Loaded() override;
  // Forgets the active control when it goes away.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void ControlListChange(TControl* AControl, bool Inserting) override;

 private:
  // Runs OnClose and answers the action it leaves.
  TCloseAction CloseAction();
  // Raises unless Value may be the active control (nil may).
  void CheckActiveControl(const TWinControl* Value) const;

  TModalResult FModalResult = mrNone;
  bool FModal = false;
  TCloseEvent FOnClose;
  // Not owned: watched by free notification.
  TWinControl* FActiveControl = nullptr;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons = DefaultBorderIcons;
  TPosition FPosition = poDefaultPosOnly;
  Integer FTextHeight = 13;
};

class WEXRTL_API TForm : public TCustomForm {
  RTL_DECLARE_CLASS(TForm, TCustomForm)

 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;
};

}  // namespace rtl
