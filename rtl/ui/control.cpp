/*
 * Keeps the tree of controls: who shows whom, in which tab order, in which font and with which
 * focus. A control enters a parent through SetParent, which calls Attach, and leaves it through
 * Detach, from SetParent or its own destructor; the two keep the child's FParent and the parent's
 * FControls and FTabList in step. A font change runs down the same tree, each control that follows
 * its parent copying the font and passing it on. Tab orders read from a form file wait in each
 * control until the parent's Loaded sorts them.
 */
#include "rtl/ui/control.h"

#include <algorithm>

#include "rtl/classes/messages.h"
#include "rtl/typinfo/register.h"
#include "rtl/ui/form.h"
#include "rtl/ui/messages.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TControl)
RTL_PUBLISHED(TControl) {
  P.Property("Left", &TControl::GetLeft, &TControl::SetLeft);
  P.Property("Top", &TControl::GetTop, &TControl::SetTop);
  P.Property("Width", &TControl::GetWidth, &TControl::SetWidth);
  P.Property("Height", &TControl::GetHeight, &TControl::SetHeight);
  P.Property("Caption", &TControl::GetCaption, &TControl::SetCaption);
  P.Property("Color", &TControl::GetColor, &TControl::SetColor).Default(clWindow);
  P.Property("Enabled", &TControl::GetEnabled, &TControl::SetEnabled).Default(true);
  P.Property("Font", &TControl::GetFont, &TControl::SetFont).Stored(&TControl::IsFontStored);
  P.Property("ParentFont", &TControl::GetParentFont, &TControl::SetParentFont).Default(true);
  P.Property("Visible", &TControl::GetVisible, &TControl::SetVisible).Default(true);
}

RTL_IMPLEMENT_CLASS(TWinControl)
RTL_PUBLISHED(TWinControl) {
  // Without a parent GetTabOrder answers -1, a value SetTabOrder refuses, so it is not to be
  // stored.
  P.Property("TabOrder", &TWinControl::GetTabOrder, &TWinControl::SetTabOrder)
      .Stored(&TWinControl::IsTabOrderStored);
  P.Property("TabStop", &TWinControl::GetTabStop, &TWinControl::SetTabStop).Default(true);
}

namespace {

// How a message names a component: by its name, or by its class while it has none.
String NameOrClass(const TComponent& Component) {
  return Component.GetName().empty() ? Component.ClassName() : Component.GetName();
}

}  // namespace

// --- TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
  FFont->SetOnChange([this](TObject*) { FontChanged(); });
}

TControl::~TControl() {
  Destroying();
  if (FParent != nullptr) FParent->Detach(this);
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  auto* self = dynamic_cast<TWinControl*>(this);
  // Tested before anything is detached, so a refused parent leaves the control where it was. Nil
  // passes, since ContainsControl answers false for it.
  if (self != nullptr && self->ContainsControl(AParent)) {
    throw EInvalidOperation(SControlParentCycle);
  }
  if (FParent != nullptr) FParent->Detach(this);
  if (AParent != nullptr) AParent->Attach(this);
  // Comes last because only now does FParent name the parent whose font is to be copied.
  FollowParentFont();
}

void TControl::SetParentFont(bool Value) {
  FParentFont = Value;
  FollowParentFont();
}

void TControl::FollowParentFont() {
  if (!FParentFont || FParent == nullptr) return;
  // The copy changes FFont, whose OnChange runs FontChanged; the flag tells it that the font is
  // not the control's own. The guard clears the flag even if Assign raises, since a flag left set
  // would keep later own fonts from clearing ParentFont.
  FFollowingParent = true;
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } reset{FFollowingParent};
  FFont->Assign(FParent->GetFont());
}

void TControl::FontChanged() {
  if (!FFollowingParent) FParentFont = false;
  // Done for copied fonts too, so that a change reaches deeper levels: each following child's copy
  // runs its own FontChanged.
  if (auto* self = dynamic_cast<TWinControl*>(this)) self->PassFontOn();
}

void TControl::Click() { DoOnClick(); }

void TControl::DblClick() { DoOnDblClick(); }

void TControl::DoOnClick() {
  if (FOnClick) FOnClick(this);
}

void TControl::DoOnDblClick() {
  if (FOnDblClick) FOnDblClick(this);
}

void TControl::SetName(const String& NewName) {
  // Decided before the rename, while the old name can still be compared. A new control has neither
  // name nor text, so its first name becomes its text; a Button1 captioned Close keeps that
  // caption.
  bool textFollows = FText == GetName() && !GetComponentState().Contains(csLoading);
  Inherited::SetName(NewName);
  if (textFollows) SetText(NewName);
}

void TControl::SetText(const String& Value) { FText = Value; }

void TControl::SetVisible(bool Value) { FVisible = Value; }

void TControl::SetEnabled(bool Value) { FEnabled = Value; }

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  if (AWidth < 0 || AHeight < 0) throw EInvalidArgument(SInvalidControlSize, {AWidth, AHeight});
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* Value) {
  auto* parent = dynamic_cast<TWinControl*>(Value);
  if (Value != nullptr && parent == nullptr) {
    throw EInvalidOperation(SParentNotWindowed, {NameOrClass(*this), NameOrClass(*Value)});
  }
  SetParent(parent);
}

// --- TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // The controls have to go in this body, while the lists that Detach edits still exist. Virtual
  // calls already resolve to TWinControl here, so a descendant's ControlListChange does not hear
  // them leave.
  Destroying();
  // Each control leaves this list itself (Detach) as it is destroyed.
  while (!FControls.empty()) delete FControls.back();
}

TControl* TWinControl::GetControl(Integer Index) const {
  if (Index < 0 || Index >= GetControlCount()) throw EListError(SListIndexError, {Index});
  return FControls[Index];
}

void TWinControl::InsertControl(TControl* AControl) {
  if (AControl != nullptr) AControl->SetParent(this);
}

void TWinControl::RemoveControl(TControl* AControl) {
  if (AControl != nullptr && AControl->FParent == this) AControl->SetParent(nullptr);
}

bool TWinControl::ContainsControl(const TControl* AControl) const {
  for (const TControl* control = AControl; control != nullptr; control = control->FParent) {
    if (control == this) return true;
  }
  return false;
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TControl* control : FControls) {
    if (control->GetOwner() == Root) Proc(control);
  }
}

void TWinControl::ControlListChange(TControl*, bool) {}

Integer TWinControl::GetTabOrder() const {
  if (GetParent() == nullptr) return -1;
  const auto& list = GetParent()->FTabList;
  return static_cast<Integer>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(Integer Value) {
  if (Value < 0) throw EInvalidArgument(SInvalidTabOrder, {Value});
  if (GetComponentState().Contains(csLoading)) {
    FLoadedTabOrder = Value;
    return;
  }
  if (GetParent() == nullptr) return;
  auto& list = GetParent()->FTabList;
  // Erased first, so Value counts places among the other controls. In A, B, C, setting A to 2
  // leaves B, C and inserts at min(2, 2), giving B, C, A; a value of 9 gives the same.
  list.erase(std::find(list.begin(), list.end(), this));
  list.insert(list.begin() + std::min<std::size_t>(static_cast<std::size_t>(Value), list.size()),
              this);
}

void TWinControl::Loaded() {
  Inherited::Loaded();
  // Each control read from the file takes the place its TabOrder gives; the others keep
  // theirs. The children's values are all read by now, whatever order their entries came in.
  std::vector<std::pair<Integer, TWinControl*>> keyed;
  for (std::size_t i = 0; i < FTabList.size(); ++i) {
    TWinControl* control = FTabList[i];
    keyed.emplace_back(
        control->FLoadedTabOrder >= 0 ? control->FLoadedTabOrder : static_cast<Integer>(i),
        control);
    // Cleared once used, so that a later Loaded starts from the places then current.
    control->FLoadedTabOrder = -1;
  }
  // Stable, so that equal keys keep their present order. With A, B, C loaded as 2, 0, 1 the list
  // becomes B, C, A.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& A, const auto& B) { return A.first < B.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) FTabList[i] = keyed[i].second;
}

bool TWinControl::CanFocus() const {
  const TCustomForm* form = GetParentForm(this);
  if (form == nullptr || !form->GetEnabled()) return false;
  // The walk is sure to meet the form, because GetParentForm followed the same parents to find it.
  for (const TControl* control = this; control != form; control = control->GetParent()) {
    if (!control->GetVisible() || !control->GetEnabled()) return false;
  }
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation(SCannotFocus, {NameOrClass(*this)});
  GetParentForm(this)->SetActiveControl(this);
}

bool TWinControl::Focused() const {
  const TCustomForm* form = GetParentForm(this);
  return form != nullptr && form->GetActiveControl() == this;
}

void TWinControl::KeyPress(char& Key) { DoOnKeyPress(Key); }

void TWinControl::DoOnKeyPress(char& Key) {
  if (FOnKeyPress) FOnKeyPress(this, Key);
}

void TWinControl::Attach(TControl* AControl) {
  FControls.push_back(AControl);
  AControl->FParent = this;
  if (auto* windowed = dynamic_cast<TWinControl*>(AControl)) FTabList.push_back(windowed);
  ControlListChange(AControl, true);
}

void TWinControl::Detach(TControl* AControl) {
  // Told first, while AControl is still listed and its FParent still set. The erase below needs
  // AControl to be in FControls, which callers ensure by calling through its FParent.
  ControlListChange(AControl, false);
  FControls.erase(std::find(FControls.begin(), FControls.end(), AControl));
  // Compared as a TControl: the control may be only that any more, while it is destroyed.
  std::erase_if(FTabList, [AControl](const TControl* entry) { return entry == AControl; });
  AControl->FParent = nullptr;
}

void TWinControl::PassFontOn() {
  for (TControl* control : FControls) control->FollowParentFont();
}

TCustomForm* GetParentForm(const TControl* Control) {
  if (Control == nullptr) return nullptr;
  while (Control->GetParent() != nullptr) Control = Control->GetParent();
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(Control));
}

}  // namespace rtl
