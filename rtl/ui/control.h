// Controls: TControl, the least a control on a form is (a parent, a caption, a position and a
// size, visibility, a font and a colour), and TWinControl, a control that holds other controls.
//
//   auto* form = new TForm(Application());
//   auto* panel = new TWinControl(form);        // owned by the form: deleted with it
//   panel->SetParent(form);                     // shown on the form: form->GetControl(0)
//   auto* label = new TControl(form);
//   label->SetParent(panel);
//   label->SetName("Label1");                   // the caption follows: "Label1"
//
// Owner and parent are two relations. The owner (TComponent) destroys the component and names
// it; the parent is the control that shows it. A control leaves its parent when it is destroyed,
// and the parent hears of it (ControlListChange); a windowed control that is destroyed destroys
// the controls it holds first, the last one placed first, whoever owns them.
//
// Published, after the component's own: Left, Top, Width, Height, Caption (the one text that
// Caption and Text name), Color (default clWindow), Enabled and Visible (default true) and Font.
//
// Controls belong to the thread that uses the user interface, as every component does.
#pragma once

#include <memory>
#include <vector>

#include "rtl/classes/component.h"
#include "rtl/ui/colors.h"
#include "rtl/ui/font.h"

namespace rtl {

class TWinControl;

class WEXRTL_API TControl : public TComponent {
  RTL_DECLARE_CLASS(TControl, TComponent)

 public:
  // A visible, enabled control without parent, of no size, in the colour clWindow.
  explicit TControl(TComponent* AOwner);
  // Leaves the parent, which hears of it.
  ~TControl() override;

  // The control that shows this one, or nil. Setting it takes the control off its old parent
  // and appends it to the new one's controls; each parent hears of it (ControlListChange). A
  // parent that is this control or lies on it raises EInvalidOperation and changes nothing.
  TWinControl* GetParent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);

  // Renaming a control whose text equals its name changes the text too, except while it is
  // loaded from a form file: a new control named "Button1" shows "Button1".
  void SetName(const String& NewName) override;

  // Caption and Text are one text: what a button or a form shows as its caption, and what an
  // edit control holds.
  const String& GetCaption() const { return FText; }
  void SetCaption(const String& Value) { SetText(Value); }
  const String& GetText() const { return FText; }
  virtual void SetText(const String& Value);

  bool GetVisible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  bool GetEnabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);

  // Position within the parent and size, in pixels. A negative width or height raises
  // EInvalidArgument and changes nothing.
  Integer GetLeft() const { return FLeft; }
  void SetLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  Integer GetTop() const { return FTop; }
  void SetTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  Integer GetWidth() const { return FWidth; }
  void SetWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  Integer GetHeight() const { return FHeight; }
  void SetHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);

  // The control's own font, owned by it. SetFont copies Value's properties (TFont::Assign).
  TFont* GetFont() const { return FFont.get(); }
  void SetFont(const TFont* Value) { FFont->Assign(Value); }
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }

  // For the form-file streaming layer: a control is stored inside its parent's entry, so it
  // always counts as having a parent; the parent component is the parent control.
  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return true; }

 protected:
  // For the form-file reader: the component whose entry holds this control's entry becomes its
  // parent (SetParent, with its errors; nil takes the control off its parent). A component that
  // is not a windowed control raises EInvalidOperation (SParentNotWindowed), and the control
  // keeps its parent.
  void SetParentComponent(TComponent* Value) override;

 private:
  friend class TWinControl;

  TWinControl* FParent = nullptr;
  String FText;
  bool FVisible = true;
  bool FEnabled = true;
  Integer FLeft = 0;
  Integer FTop = 0;
  Integer FWidth = 0;
  Integer FHeight = 0;
  std::unique_ptr<TFont> FFont;
  TColor FColor = clWindow;
};

class WEXRTL_API TWinControl : public TControl {
  RTL_DECLARE_CLASS(TWinControl, TControl)

 public:
  explicit TWinControl(TComponent* AOwner);
  // Destroys the controls it holds, the last one placed first, then leaves its own parent.
  ~TWinControl() override;

  // The controls placed on this one, in the order they were placed. GetControl raises
  // EListError for an index outside 0 .. GetControlCount() - 1.
  TControl* GetControl(Integer Index) const;
  Integer GetControlCount() const { return static_cast<Integer>(FControls.size()); }

  // Places AControl on this control (AControl->SetParent(this)), with its errors. A nil
  // AControl, or one already here, changes nothing.
  void InsertControl(TControl* AControl);
  // Takes AControl off this control (AControl->SetParent(nullptr)); it is then without parent.
  // Does nothing when AControl is nil or not on this control.
  void RemoveControl(TControl* AControl);

  // True when AControl is this control or lies on it, at any depth.
  bool ContainsControl(const TControl* AControl) const;

  // Hands Proc the controls on this one that Root owns, in their order.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

 protected:
  // Hears that AControl was placed on this control (Inserting true, after it joined the list)
  // or is about to leave it (Inserting false, also when AControl is being destroyed, when it is
  // only a TControl any more). The default does nothing; overrides must not raise.
  virtual void ControlListChange(TControl* AControl, bool Inserting);

 private:
  friend class TControl;

  void Attach(TControl* AControl);
  void Detach(TControl* AControl);

  // Not owned in the component sense: the parent destroys them when it is destroyed.
  std::vector<TControl*> FControls;
};

}  // namespace rtl
