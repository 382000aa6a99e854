#include "rtl/ui/form_actions.h"

#include <cctype>

#include "rtl/system/conversions.h"
#include "rtl/system/format.h"
#include "rtl/system/text.h"
#include "rtl/ui/button.h"
#include "rtl/ui/list_box.h"
#include "rtl/ui/messages.h"

namespace rtl {

EFormActionError::~EFormActionError() = default;

namespace {

struct TActionWord {
  const char* Word;
  TFormActionKind Kind;
  bool NeedsArgument;
};

constexpr TActionWord kActionWords[] = {
    {"press", fakPress, false}, {"pick", fakPick, true}, {"dblclick", fakDblClick, true},
    {"type", fakType, true},    {"key", fakKey, true},   {"focus", fakFocus, false},
    {"close", fakClose, false},
};

struct TKeyName {
  const char* Name;
  char Key;
};

constexpr TKeyName kKeyNames[] = {
    {"enter", VK_RETURN}, {"escape", VK_ESCAPE}, {"backspace", VK_BACK}, {"space", ' '}};

// Splits the first word (up to a blank) off Text, which keeps the rest without the blanks
// before it.
std::string_view TakeWord(std::string_view& Text) {
  std::size_t end = Text.find(' ');
  std::string_view word = Text.substr(0, end);
  Text = end == std::string_view::npos ? std::string_view() : Text.substr(end + 1);
  while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  return word;
}

// The visible, enabled button of Parent and the controls on it, in tab order, depth first,
// for which Wanted answers true.
template <class Wanted>
TButton* FindButton(const TWinControl& Parent, Wanted IsWanted) {
  for (TWinControl* control : Parent.GetTabList()) {
    if (!control->GetVisible() || !control->GetEnabled()) continue;
    if (auto* button = dynamic_cast<TButton*>(control); button != nullptr && IsWanted(*button)) {
      return button;
    }
    if (TButton* inner = FindButton(*control, IsWanted)) return inner;
  }
  return nullptr;
}

}  // namespace

TFormAction ParseFormAction(std::string_view Line) {
  const String trimmed = Trim(Line);
  std::string_view rest = trimmed;
  std::string_view word = TakeWord(rest);
  for (const TActionWord& entry : kActionWords) {
    if (!SameText(word, entry.Word)) continue;
    TFormAction action;
    action.Kind = entry.Kind;
    if (entry.Kind == fakClose) {
      action.Argument = String(rest);
      return action;
    }
    action.Control = String(TakeWord(rest));
    action.Argument = String(rest);
    bool complete = !action.Control.empty() && (entry.NeedsArgument == !action.Argument.empty());
    if (complete) return action;
    break;
  }
  throw EFormActionError(SBadFormAction, {trimmed});
}

TButton* GetDefaultButton(const TCustomForm& Form) {
  return FindButton(Form, [](const TButton& Button) { return Button.GetDefault(); });
}

TButton* GetCancelButton(const TCustomForm& Form) {
  return FindButton(Form, [](const TButton& Button) { return Button.GetCancel(); });
}

template <class T>
T& TFormActions::Reach(std::string_view Name) const {
  auto* control = dynamic_cast<TControl*>(FForm.FindComponent(Name));
  if (control == nullptr || GetParentForm(control) != &FForm) {
    throw EFormActionError(SNoSuchControl, {FForm.GetCaption(), String(Name)});
  }
  auto* reached = dynamic_cast<T*>(control);
  if (reached == nullptr) {
    throw EFormActionError(SControlOfOtherKind, {control->GetName(), control->ClassName(),
                                                 T::StaticClass()->ClassName()});
  }
  for (const TControl* c = control; c != &FForm; c = c->GetParent()) {
    if (!c->GetVisible()) throw EFormActionError(SControlHidden, {control->GetName()});
    if (!c->GetEnabled()) throw EFormActionError(SControlDisabled, {control->GetName()});
  }
  return *reached;
}

Integer TFormActions::FindItem(const TListBox& List, std::string_view Item) const {
  const TStrings& items = *List.GetItems();
  Integer index = -1;
  if (Item.starts_with('#') && TryStrToInt(Item.substr(1), index)) {
    if (index >= 0 && index < items.GetCount()) return index;
  } else {
    for (Integer i = 0; i < items.GetCount(); ++i) {
      if (SameText(items.Get(i), Item)) return i;
    }
  }
  throw EFormActionError(SNoSuchItem, {List.GetName(), String(Item)});
}

void TFormActions::Press(std::string_view ButtonName) {
  auto& button = Reach<TButton>(ButtonName);
  button.SetFocus();
  button.Click();
}

void TFormActions::Pick(std::string_view ListName, std::string_view Item) {
  auto& list = Reach<TListBox>(ListName);
  Integer index = FindItem(list, Item);
  list.SetFocus();
  list.Pick(index);
}

void TFormActions::DoubleClick(std::string_view ListName, std::string_view Item) {
  auto& list = Reach<TListBox>(ListName);
  Integer index = FindItem(list, Item);
  list.SetFocus();
  list.Pick(index);
  list.DblClick();
}

void TFormActions::Type(std::string_view ControlName, std::string_view Text) {
  auto& control = Reach<TWinControl>(ControlName);
  control.SetFocus();
  for (char c : Text) Key(control, c);
}

void TFormActions::PressKey(std::string_view ControlName, char Key) {
  auto& control = Reach<TWinControl>(ControlName);
  control.SetFocus();
  this->Key(control, Key);
}

void TFormActions::Focus(std::string_view ControlName) {
  Reach<TWinControl>(ControlName).SetFocus();
}

void TFormActions::Close(TModalResult Result) { FForm.SetModalResult(Result); }

void TFormActions::Key(TWinControl& Control, char Key) {
  Control.KeyPress(Key);
  if (FForm.GetModalResult() != mrNone) return;
  TButton* button = Key == VK_RETURN   ? GetDefaultButton(FForm)
                    : Key == VK_ESCAPE ? GetCancelButton(FForm)
                                       : nullptr;
  if (button != nullptr) button->Click();
}

void TFormActions::Perform(const TFormAction& Action) {
  switch (Action.Kind) {
    case fakPress:
      return Press(Action.Control);
    case fakPick:
      return Pick(Action.Control, Action.Argument);
    case fakDblClick:
      return DoubleClick(Action.Control, Action.Argument);
    case fakType:
      return Type(Action.Control, Action.Argument);
    case fakKey: {
      for (const TKeyName& name : kKeyNames) {
        if (SameText(Action.Argument, name.Name)) return PressKey(Action.Control, name.Key);
      }
      if (Action.Argument.size() != 1) {
        throw EFormActionError(SBadFormActionKey, {Action.Argument});
      }
      return PressKey(Action.Control, Action.Argument[0]);
    }
    case fakFocus:
      return Focus(Action.Control);
    case fakClose: {
      TModalResult result = mrCancel;
      if (!Action.Argument.empty() && !TryCaptionToModalResult(Action.Argument, result)) {
        throw EFormActionError(SBadModalResult, {Action.Argument});
      }
      return Close(result);
    }
  }
}

}  // namespace rtl
