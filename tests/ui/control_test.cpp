/*
 * Exercises controls without a form: parent links and the notices they send, destruction,
 * captions, bounds and the listing of children. Two relations run through the tests: the owner,
 * given to the constructor, and the parent, set afterwards. Destroying either one destroys the
 * controls that hang on it, so many controls here are made with new and left for an owner or a
 * parent to delete. NewControl builds and places them, and ControlNames reads back what a parent
 * holds, in order.
 */
#include "rtl/ui/control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/system/exceptions.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

// A windowed control that records what it hears of its controls: "+Name" placed on it, "-Name"
// leaving it.
class TRecordingPanel : public TWinControl {
 public:
  TRecordingPanel(TComponent* AOwner, const String& AName, std::vector<std::string>& Log)
      : TWinControl(AOwner), FLog(Log) {
    SetName(AName);
  }

 protected:
  void ControlListChange(TControl* AControl, bool Inserting) override {
    // The name is read at the moment of the notice, so a control must be named before it is placed
    // and must still have its name when it leaves during its own destruction.
    FLog.push_back((Inserting ? "+" : "-") + AControl->GetName());
  }

 private:
  // Only a reference: the test's log has to be declared before the panel or its owner, so that it
  // is still there while they are destroyed.
  std::vector<std::string>& FLog;
};

// Naming comes before placing, or a recording panel would log the control without this name. With
// a null owner the control belongs to no component and goes with its parent or by an explicit
// delete; a null parent leaves it unplaced.
TControl* NewControl(TComponent* AOwner, const String& AName, TWinControl* AParent) {
  auto* control = new TControl(AOwner);
  control->SetName(AName);
  control->SetParent(AParent);
  return control;
}

std::vector<std::string> ControlNames(const TWinControl& Parent) {
  std::vector<std::string> names;
  for (Integer i = 0; i < Parent.GetControlCount(); ++i)
    names.push_back(Parent.GetControl(i)->GetName());
  return names;
}

TEST(Control, StartsVisibleEnabledAndWithoutParent) {
  TControl control(nullptr);
  EXPECT_EQ(control.GetParent(), nullptr);
  EXPECT_TRUE(control.GetVisible());
  EXPECT_TRUE(control.GetEnabled());
  EXPECT_EQ(control.GetColor(), clWindow);
  EXPECT_EQ(control.GetFont()->GetName(), "Tahoma");
  // True although GetParent is null, so this call does not tell whether the control is placed at
  // the moment.
  EXPECT_TRUE(control.HasParent());
}

TEST(ControlParent, PlacingAndMovingControlsTellsBothParents) {
  std::vector<std::string> log;
  TComponent owner(nullptr);
  auto* left = new TRecordingPanel(&owner, "Left", log);
  auto* right = new TRecordingPanel(&owner, "Right", log);
  TControl* a = NewControl(&owner, "A", left);
  TControl* b = NewControl(&owner, "B", left);
  EXPECT_EQ(ControlNames(*left), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(a->GetParent(), left);
  EXPECT_EQ(a->GetParentComponent(), left);

  // A still sits on left: inserting it elsewhere moves it, with no need to remove it first.
  right->InsertControl(a);
  EXPECT_EQ(ControlNames(*left), (std::vector<std::string>{"B"}));
  EXPECT_EQ(ControlNames(*right), (std::vector<std::string>{"A"}));
  right->RemoveControl(b);  // not on it: nothing
  left->RemoveControl(b);
  EXPECT_EQ(b->GetParent(), nullptr);
  EXPECT_EQ(left->GetControlCount(), 0);
  // Both panels write to one log, which fixes the order between them: the move gives "-A" from
  // left and then "+A" from right. The removal of B from right, where it never was, adds no entry.
  EXPECT_EQ(log, (std::vector<std::string>{"+A", "+B", "-A", "+A", "-B"}));
}

TEST(ControlParent, DestroyingAChildTakesItOffItsParent) {
  std::vector<std::string> log;
  TRecordingPanel panel(nullptr, "Panel", log);
  TControl* a = NewControl(nullptr, "A", &panel);
  TControl* b = NewControl(nullptr, "B", &panel);
  delete a;
  EXPECT_EQ(ControlNames(panel), (std::vector<std::string>{"B"}));
  EXPECT_EQ(log, (std::vector<std::string>{"+A", "+B", "-A"}));
  delete b;
  EXPECT_EQ(panel.GetControlCount(), 0);
}

TEST(ControlParent, DestroyingAParentDestroysItsControlsWhoeverOwnsThem) {
  TComponent form(nullptr);
  TComponent other(nullptr);
  auto* panel = new TWinControl(&form);
  auto* inner = new TWinControl(&other);
  inner->SetName("Inner");
  inner->SetParent(panel);
  NewControl(&form, "A", panel);
  NewControl(&other, "B", inner);
  NewControl(&form, "Elsewhere", nullptr);
  // Form owns the panel, A and Elsewhere; other owns Inner and B. Owners and parents are crossed
  // on purpose.
  ASSERT_EQ(form.GetComponentCount(), 3);
  ASSERT_EQ(other.GetComponentCount(), 2);

  // Destruction goes down by parent: the panel takes A and Inner, and Inner takes B, though other
  // owns those last two.
  delete panel;
  // The controls on the panel are gone from their owners too; the one elsewhere stays.
  ASSERT_EQ(form.GetComponentCount(), 1);
  EXPECT_EQ(form.GetComponent(0)->GetName(), "Elsewhere");
  EXPECT_EQ(other.GetComponentCount(), 0);
}

// Nothing is expected by a macro here; a second delete of A would show as a crash or in a memory
// checker.
TEST(ControlParent, AnOwnerDestroysAParentCreatedAfterItsControls) {
  auto* owner = new TComponent(nullptr);
  TControl* a = NewControl(owner, "A", nullptr);
  auto* panel = new TWinControl(owner);
  a->SetParent(panel);
  // The owner deletes the panel first, which deletes A, which leaves the owner: each once.
  delete owner;
}

TEST(ControlParent, APlaceOnItselfOrOnWhatItContainsIsRefused) {
  TWinControl outer(nullptr);
  // No owner is needed: once placed, inner is destroyed by outer at the end of the test.
  auto* inner = new TWinControl(nullptr);
  inner->SetParent(&outer);
  const char* message = "A control cannot be placed on itself or on a control it contains";
  EXPECT_THROW_MSG(outer.SetParent(&outer), EInvalidOperation, message);
  EXPECT_THROW_MSG(outer.SetParent(inner), EInvalidOperation, message);
  // The same refusal has to hold when the container's side does the placing.
  EXPECT_THROW_MSG(inner->InsertControl(&outer), EInvalidOperation, message);
  EXPECT_EQ(outer.GetParent(), nullptr);
  EXPECT_EQ(inner->GetParent(), &outer);
  EXPECT_TRUE(outer.ContainsControl(inner));
  EXPECT_FALSE(inner->ContainsControl(&outer));
  // One control is on outer, so index 1 is the first one past the end.
  EXPECT_THROW_MSG(outer.GetControl(1), EListError, "List index out of bounds (1)");
}

TEST(ControlText, FollowsTheNameWhileTheyAreEqual) {
  TControl control(nullptr);
  control.SetName("Button1");
  EXPECT_EQ(control.GetCaption(), "Button1");
  control.SetName("OKButton");
  EXPECT_EQ(control.GetText(), "OKButton");
  control.SetCaption("OK");
  // The caption "OK" no longer equals the name "OKButton", so this renaming leaves it alone.
  control.SetName("Accept");
  EXPECT_EQ(control.GetCaption(), "OK");
}

TEST(ControlBounds, AreSetTogetherAndRefuseNegativeSizes) {
  TControl control(nullptr);
  control.SetBounds(8, 19, 218, 115);
  control.SetLeft(9);
  EXPECT_EQ(control.GetLeft(), 9);
  EXPECT_EQ(control.GetTop(), 19);
  EXPECT_EQ(control.GetWidth(), 218);
  EXPECT_EQ(control.GetHeight(), 115);
  // The message shows the whole size, with the width of 218 that the call did not touch.
  EXPECT_THROW_MSG(control.SetHeight(-1), EInvalidArgument, "Invalid control size 218 x -1");
  EXPECT_EQ(control.GetHeight(), 115);
}

TEST(ControlChildren, AreTheControlsTheRootOwns) {
  TComponent root(nullptr);
  TWinControl panel(nullptr);
  NewControl(&root, "A", &panel);
  NewControl(nullptr, "Foreign", &panel);  // destroyed with the panel
  NewControl(&root, "B", &panel);
  std::vector<std::string> children;
  // The second argument filters by owner: Foreign is on the panel but not owned by root, so it is
  // passed over.
  panel.GetChildren([&](TComponent* Child) { children.push_back(Child->GetName()); }, &root);
  EXPECT_EQ(children, (std::vector<std::string>{"A", "B"}));
}

}  // namespace
