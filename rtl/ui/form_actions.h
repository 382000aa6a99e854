// What a person does to a form that is shown: press a button, pick or double-click an item of a
// list, type into a control, press a key, move the focus, close the form. The drivers act on a
// modal form through these (the scripted driver from a script, the console driver from the
// terminal); tests and hosts may use them directly.
//
//   TFormActions person(Form);
//   person.Pick("DataList", "Orders");
//   person.Press("OKButton");                  // as a click: the modal result, then OnClick
//
//   person.Perform(ParseFormAction("dblclick DataList Orders"));   // the same, as text
//
// Controls are named by their component names on the form (FindComponent). Before anything
// happens each action checks what a person could see: the control exists and is of the right
// kind, it and its parents are visible and enabled, the item exists. A failed check raises
// EFormActionError and changes nothing. Clicking, picking and typing move the focus to the
// control first, as they do for a person. Errors raised by the controls' handlers reach the
// caller as they are, after whatever the action did before the handler ran.
//
// The text form of an action, one per line (the words are compared ignoring case):
//
//   press NAME              clicks the button NAME
//   pick NAME ITEM          selects ITEM in the list box NAME (fires OnClick)
//   dblclick NAME ITEM      picks ITEM, then double-clicks it (fires OnDblClick)
//   type NAME TEXT          focuses NAME and types the characters of TEXT, one key each
//   key NAME KEY            focuses NAME and presses KEY: enter, escape, backspace, or one
//                           character
//   focus NAME              makes NAME the active control
//   close [RESULT]          closes the form with the modal result RESULT ("OK", "Cancel", ...;
//                           Cancel when left out), as its title bar's close button does
//
// ITEM is an item's text (compared ignoring case) or '#' and its index from 0 ("#2"). Keys
// reach the control's KeyPress; an Enter or Escape that the control and its handlers leave
// untouched while the form stays open clicks the form's default or cancel button, when it has
// an enabled one.
#pragma once

#include <string_view>

#include "rtl/system/exceptions.h"
#include "rtl/ui/form.h"

namespace rtl {

class TButton;
class TListBox;

// An action that a person could not do on the form as it is.
WEXRTL_DECLARE_EXCEPTION(EFormActionError, EInvalidOperation);

enum TFormActionKind : Byte { fakPress, fakPick, fakDblClick, fakType, fakKey, fakFocus, fakClose };

// One action, as ParseFormAction reads it.
struct TFormAction {
  TFormActionKind Kind = fakPress;
  String Control;   // the control's name; empty for fakClose
  String Argument;  // the item, the text, the key or the modal result's caption
};

// Reads the text form of an action (see above); a line that is none raises EFormActionError
// (SBadFormAction).
WEXRTL_API TFormAction ParseFormAction(std::string_view Line);

// The button that Enter clicks on Form: the first visible, enabled button with Default in the
// form's tab order, depth first; nil when there is none. GetCancelButton likewise for Cancel.
WEXRTL_API TButton* GetDefaultButton(const TCustomForm& Form);
WEXRTL_API TButton* GetCancelButton(const TCustomForm& Form);

class WEXRTL_API TFormActions {
 public:
  // Form must outlive this object.
  explicit TFormActions(TCustomForm& Form) : FForm(Form) {}

  void Press(std::string_view ButtonName);
  void Pick(std::string_view ListName, std::string_view Item);
  void DoubleClick(std::string_view ListName, std::string_view Item);
  void Type(std::string_view ControlName, std::string_view Text);
  void PressKey(std::string_view ControlName, char Key);
  void Focus(std::string_view ControlName);
  void Close(TModalResult Result = mrCancel);

  // Runs one action given as text or as parsed.
  void Perform(const TFormAction& Action);

 private:
  // The control named Name, of class T, that a person can reach: EFormActionError otherwise.
  template <class T>
  T& Reach(std::string_view Name) const;
  // The index of Item in List (see the item syntax above): EFormActionError when none.
  Integer FindItem(const TListBox& List, std::string_view Item) const;
  // Presses one key on Control, then the form's default or cancel button for an Enter or
  // Escape left untouched.
  void Key(TWinControl& Control, char Key);

  TCustomForm& FForm;
};

}  // namespace rtl
