/*
 * Keeps the tree of controls, in which each control points to its parent and each windowed control
 * lists the controls on it. SetParent is the way in for changes to the tree, also for
 * InsertControl, RemoveControl and the form-file reader; it checks for cycles and then uses Detach
 * and Attach, which update both sides of the link together. The destructors unlink through Detach
 * as well, so no list keeps a pointer to a destroyed control.
 */
#include "rtl/ui/control.h"

#include <algorithm>

#include "rtl/classes/messages.h"
#include "rtl/typinfo/register.h"
#include "rtl/ui/messages.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TControl)
RTL_PUBLISHED(TControl) {
  P.Property("Left", &TControl::GetLeft, &TControl::SetLeft);
  P.Property("Top", &TControl::GetTop, &TControl::SetTop);
  P.Property("Width", &TControl::GetWidth, &TControl::SetWidth);
  P.Property("Height", &TControl::GetHeight, &TControl::SetHeight);
  P.Property("Caption", &TControl::GetCaption, &TControl::SetCaption);
  // The defaults given for Color, Enabled and Visible equal the initial values of their fields in
  // the class; change them together.
  P.Property("Color", &TControl::GetColor, &TControl::SetColor).Default(clWindow);
  P.Property("Enabled", &TControl::GetEnabled, &TControl::SetEnabled).Default(true);
  P.Property("Font", &TControl::GetFont, &TControl::SetFont);
  P.Property("Visible", &TControl::GetVisible, &TControl::SetVisible).Default(true);
}

RTL_IMPLEMENT_CLASS(TWinControl)

namespace {

// How a message names a component: by its name, or by its class while it has none.
String NameOrClass(const TComponent& Component) {
  return Component.GetName().empty() ? Component.ClassName() : Component.GetName();
}

}  // namespace

// --- TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {}

TControl::~TControl() {
  Destroying();
  if (FParent != nullptr) FParent->Detach(this);
}

void TControl::SetParent(TWinControl* AParent) {
  // Setting the same parent again keeps the control's place in the list instead of moving it to
  // the end.
  if (AParent == FParent) return;
  auto* self = dynamic_cast<TWinControl*>(this);
  // Only a windowed control can hold others, so a plain one can't form a cycle. The test comes
  // before Detach so that a refused parent leaves the tree unchanged.
  if (self != nullptr && self->ContainsControl(AParent)) {
    throw EInvalidOperation(SControlParentCycle);
  }
  if (FParent != nullptr) FParent->Detach(this);
  if (AParent != nullptr) AParent->Attach(this);
}

void TControl::SetName(const String& NewName) {
  // Must be worked out before the rename, while GetName still gives the old name. A text of "Save"
  // on "Button1" differs from the name and stays.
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

// Runs before ~TControl, so the held controls go while this one is still on its own parent. By now
// ControlListChange no longer reaches an override in a derived class.
TWinControl::~TWinControl() {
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
  // Climbs from AControl through its parents, starting with AControl itself; nil gives false.
  for (const TControl* control = AControl; control != nullptr; control = control->FParent) {
    if (control == this) return true;
  }
  return false;
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Proc must not add or remove controls here, as that would invalidate the iteration.
  for (TControl* control : FControls) {
    if (control->GetOwner() == Root) Proc(control);
  }
}

void TWinControl::ControlListChange(TControl*, bool) {}

void TWinControl::Attach(TControl* AControl) {
  FControls.push_back(AControl);
  AControl->FParent = this;
  ControlListChange(AControl, true);
}

void TWinControl::Detach(TControl* AControl) {
  ControlListChange(AControl, false);
  // AControl must be in the list, since erasing the end iterator is undefined. ControlListChange
  // has run before this, while the control was still listed and linked.
  FControls.erase(std::find(FControls.begin(), FControls.end(), AControl));
  AControl->FParent = nullptr;
}

}  // namespace rtl
