/*
 * Checks the screen's lists of forms and data modules, its choice of active form and its cursor.
 * Forms and data modules enter their lists when created and leave when destroyed, whoever destroys
 * them. The screen is shared by all tests, so each has to end with empty lists and the default
 * cursor, which others assert at their start.
 */
#include "rtl/ui/screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "rtl/system/exceptions.h"
#include "rtl/ui/data_module.h"
#include "rtl/ui/form.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

TEST(ScreenForms, FollowCreationAndDestruction) {
  ASSERT_EQ(Screen()->GetFormCount(), 0);
  auto first = std::make_unique<TForm>(nullptr);
  auto second = std::make_unique<TForm>(nullptr);
  // A TCustomForm is listed as well, so the list is not limited to TForm and its descendants.
  auto third = std::make_unique<TCustomForm>(nullptr);
  ASSERT_EQ(Screen()->GetFormCount(), 3);
  EXPECT_EQ(Screen()->GetForm(0), first.get());
  EXPECT_EQ(Screen()->GetForm(2), third.get());

  second.reset();
  ASSERT_EQ(Screen()->GetFormCount(), 2);
  // Removing the middle form closes the gap: the third moves from index 2 to 1, and index 2 is now
  // out of bounds.
  EXPECT_EQ(Screen()->GetForm(1), third.get());
  EXPECT_THROW_MSG(Screen()->GetForm(2), EListError, "List index out of bounds (2)");

  first.reset();
  third.reset();
  EXPECT_EQ(Screen()->GetFormCount(), 0);
}

TEST(ScreenForms, AFormDestroyedWithItsOwnerLeavesTheList) {
  auto owner = std::make_unique<TComponent>(nullptr);
  new TForm(owner.get());
  ASSERT_EQ(Screen()->GetFormCount(), 1);
  owner.reset();
  EXPECT_EQ(Screen()->GetFormCount(), 0);
}

TEST(ScreenDataModules, FollowCreationAndDestruction) {
  auto orders = std::make_unique<TDataModule>(nullptr);
  auto parts = std::make_unique<TDataModule>(nullptr);
  ASSERT_EQ(Screen()->GetDataModuleCount(), 2);
  EXPECT_EQ(Screen()->GetFormCount(), 0);
  orders.reset();
  ASSERT_EQ(Screen()->GetDataModuleCount(), 1);
  EXPECT_EQ(Screen()->GetDataModule(0), parts.get());
  parts.reset();
  EXPECT_EQ(Screen()->GetDataModuleCount(), 0);
}

TEST(ScreenRoots, AreTheFormsThenTheDataModulesInCreationOrder) {
  TDataModule data(nullptr);
  TForm first(nullptr);
  TForm second(nullptr);
  // The data module was created first but comes last, since forms precede data modules whatever
  // the order between the two kinds.
  EXPECT_EQ(Screen()->GetRoots(), (std::vector<TComponent*>{&first, &second, &data}));
}

TEST(ScreenActiveForm, IsTheVisibleFormShownLast) {
  TForm a(nullptr);
  auto b = std::make_unique<TForm>(nullptr);
  EXPECT_EQ(Screen()->GetActiveForm(), nullptr);  // forms start hidden
  a.Show();
  b->Show();
  EXPECT_EQ(Screen()->GetActiveForm(), b.get());
  // Showing a form that is already visible still makes it the one shown last.
  a.Show();
  EXPECT_EQ(Screen()->GetActiveForm(), &a);
  a.Hide();
  EXPECT_EQ(Screen()->GetActiveForm(), b.get());
  // Setting the property counts as showing, just like Show.
  a.SetVisible(true);
  b.reset();
  EXPECT_EQ(Screen()->GetActiveForm(), &a);
  a.Hide();
  EXPECT_EQ(Screen()->GetActiveForm(), nullptr);
}

TEST(ScreenCursor, IsTheHourGlassWhileBusyAndTheApplicationsOwnOnEveryExit) {
  EXPECT_EQ(crDefault, 0);
  EXPECT_EQ(crHourGlass, -11);
  ASSERT_EQ(Screen()->GetCursor(), crDefault);
  {
    TBusyCursor busy;
    EXPECT_EQ(Screen()->GetCursor(), crHourGlass);
  }
  EXPECT_EQ(Screen()->GetCursor(), crDefault);

  try {
    TBusyCursor busy;
    throw std::runtime_error("failed while busy");
  } catch (const std::runtime_error&) {
    // The guard is destroyed during unwinding, before the handler's body runs, so the cursor is
    // already back here.
    EXPECT_EQ(Screen()->GetCursor(), crDefault);
  }
  Screen()->SetCursor(crSQLWait);
  EXPECT_EQ(Screen()->GetCursor(), -17);
  {
    TBusyCursor outer;
    {
      TBusyCursor inner;
    }
    // The inner guard puts back what it found, the outer one's hourglass, and not crDefault; the
    // outer then restores crSQLWait.
    EXPECT_EQ(Screen()->GetCursor(), crHourGlass);
  }
  EXPECT_EQ(Screen()->GetCursor(), crSQLWait);
  // The cursor outlives the test, so it is reset for those that follow.
  Screen()->SetCursor(crDefault);
}

}  // namespace
