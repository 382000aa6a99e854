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
// Caption and Text name), Color (default clWindow), Enabled and Visible (default true), Font
// (stored only while ParentFont is false) and ParentFont (default true). A windowed control adds
// TabOrder and TabStop. The events OnClick, OnDblClick and OnKeyPress are the controls' to
// publish: each control class publishes those a person can cause on it.
//
// Fonts. A control with ParentFont shows its parent's font: placing it on a parent, or changing
// the parent's font, copies the parent's font into its own. Setting the control's own font
// clears ParentFont.
//
// Focus. The windowed controls on a parent are in its tab order, the order in which a person
// moves through them (TabOrder 0 first). The form's active control (TCustomForm::ActiveControl)
// is the one that has the focus: what a person types goes to it.
//
// Controls belong to the thread that uses the user interface, as every component does.
#pragma once

#include <memory>
#include <vector>

#include "rtl/classes/component.h"
#include "rtl/classes/notify_event.h"
#include "rtl/ui/colors.h"
#include "rtl/ui/font.h"

namespace rtl {

class TWinControl;
class TCustomForm;

// Hears that a person typed Key on Sender; a handler may replace Key, or set it to 0 to swallow
// it.
using TKeyPressEvent = TEvent<void(TObject* Sender, char& Key)>;

// The key codes that a person types as characters.
inline constexpr char VK_BACK = 8;
inline constexpr char VK_RETURN = 13;
inline constexpr char VK_ESCAPE = 27;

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

  // The control's own font, owned by it. SetFont copies Value's properties (TFont::Assign), and
  // any change of the font clears ParentFont.
  TFont* GetFont() const { return FFont.get(); }
  void SetFont(const TFont* Value) { FFont->Assign(Value); }
  // True while the control shows its parent's font; setting it true copies the parent's font.
  bool GetParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  // A form file stores the font only while it is the control's own.
  bool IsFontStored() const { return !FParentFont; }
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }

  // What a person's click and double click do: fire OnClick and OnDblClick. Descendants add
  // their own effect (a button closes its modal form) before the event.
  virtual void Click();
  virtual void DblClick();
  const TNotifyEvent& GetOnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }
  const TNotifyEvent& GetOnDblClick() const { return FOnDblClick; }
  void SetOnDblClick(TNotifyEvent Value) { FOnDblClick = std::move(Value); }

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

  // Fire OnClick and OnDblClick, when assigned, with this control as the sender.
  virtual void DoOnClick();
  virtual void DoOnDblClick();

 private:
  friend class TWinControl;

  // Copies the parent's font while ParentFont is set, without clearing it.
  void FollowParentFont();
  // The font's OnChange: an own font no longer follows the parent's.
  void FontChanged();

  TWinControl* FParent = nullptr;
  String FText;
  bool FVisible = true;
  bool FEnabled = true;
  Integer FLeft = 0;
  Integer FTop = 0;
  Integer FWidth = 0;
  Integer FHeight = 0;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  // Set while the font is copied from the parent, so that the copy keeps ParentFont.
  bool FFollowingParent = false;
  TColor FColor = clWindow;
  TNotifyEvent FOnClick;
  TNotifyEvent FOnDblClick;
};

// The form that Control lies on (the top of its parents, when that is a form), or nil.
WEXRTL_API TCustomForm* GetParentForm(const TControl* Control);

// A new control of class T, owned by AOwner (which destroys it), named Name and placed on
// AParent (nil: on none), as code that lays out a form makes its controls. The errors are
// SetName's and SetParent's; the control then stays with its owner.
template <class T>
T* CreateControl(TComponent* AOwner, const String& Name, TWinControl* AParent) {
  auto* control = new T(AOwner);
  control->SetName(Name);
  control->SetParent(AParent);
  return control;
}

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

  // The position in the parent's tab order (0 first), or -1 without parent. Setting it moves the
  // control there (a value past the end moves it to the end) and the others after it; a
  // negative value raises EInvalidArgument. While the control is loaded from a form file the
  // value is kept and applied when the form is complete, so that the order does not depend on
  // the order of the entries.
  Integer GetTabOrder() const;
  void SetTabOrder(Integer Value);
  // A control without parent has no place to store.
  bool IsTabOrderStored() const { return GetParent() != nullptr; }
  // Whether a person moves to the control with the tab key (default true).
  bool GetTabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }
  // The windowed controls on this one in tab order.
  std::vector<TWinControl*> GetTabList() const { return FTabList; }

  // True when the control can take the focus: it and its parents up to its form are visible
  // and enabled (the form itself need not be shown yet), and it lies on a form.
  bool CanFocus() const;
  // Makes the control its form's active control; a control that cannot take the focus raises
  // EInvalidOperation (SCannotFocus).
  void SetFocus();
  // True when the control is its form's active control.
  bool Focused() const;

  // What a person's typing of one character does: fires OnKeyPress, which may change Key or
  // swallow it (0). Descendants act on the key that is left (an edit control takes it in).
  virtual void KeyPress(char& Key);
  const TKeyPressEvent& GetOnKeyPress() const { return FOnKeyPress; }
  void SetOnKeyPress(TKeyPressEvent Value) { FOnKeyPress = std::move(Value); }

 protected:
  // Applies the tab order read from a form file (see SetTabOrder).
  void Loaded() override;
  // Fires OnKeyPress, when assigned, with this control as the sender.
  virtual void DoOnKeyPress(char& Key);

  // Hears that AControl was placed on this control (Inserting true, after it joined the list)
  // or is about to leave it (Inserting false, also when AControl is being destroyed, when it is
  // only a TControl any more). The default does nothing; overrides must not raise.
  virtual void ControlListChange(TControl* AControl, bool Inserting);

 private:
  friend class TControl;

  void Attach(TControl* AControl);
  void Detach(TControl* AControl);
  // Copies this control's font into each control on it that follows its parent's font.
  void PassFontOn();

  // Not owned in the component sense: the parent destroys them when it is destroyed.
  std::vector<TControl*> FControls;
  // The windowed ones among FControls, in tab order.
  std::vector<TWinControl*> FTabList;
  bool FTabStop = true;
  // The tab order a form file gave while loading, applied in Loaded; -1 when none.
  Integer FLoadedTabOrder = -1;
  TKeyPressEvent FOnKeyPress;
};

}  // namespace rtl
