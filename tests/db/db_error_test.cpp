/*
 * Checks the text of the errors raised by DatabaseError and DatabaseErrorFmt: a component's name
 * and a colon go in front when the component has a name, and arguments are put in as plain data.
 */
#include "rtl/db/db_error.h"

#include <gtest/gtest.h>

#include "rtl/classes/component.h"
#include "testing/expect_throw.h"

namespace {

TEST(DatabaseError, NamesTheComponentOnlyWhenItHasAName) {
  rtl::TComponent named(nullptr);
  named.SetName("Orders");
  rtl::TComponent unnamed(nullptr);
  EXPECT_THROW_MSG(rtl::DatabaseError("Record not found", &named), rtl::EDatabaseError,
                   "Orders: Record not found");
  EXPECT_THROW_MSG(rtl::DatabaseError("Record not found", &unnamed), rtl::EDatabaseError,
                   "Record not found");
  EXPECT_THROW_MSG(rtl::DatabaseError("Record not found"), rtl::EDatabaseError, "Record not found");
}

TEST(DatabaseError, FormatsItsArgumentsWithoutReadingThemAsFormats) {
  rtl::TComponent named(nullptr);
  named.SetName("Orders");
  // The argument contains a %s of its own, which must come out unchanged instead of being filled
  // in again.
  EXPECT_THROW_MSG(rtl::DatabaseErrorFmt("Field '%s' not found", {"100%s"}, &named),
                   rtl::EDatabaseError, "Orders: Field '100%s' not found");
  EXPECT_THROW_MSG(rtl::DatabaseErrorFmt("%d of %d", {3, 4}), rtl::EDatabaseError, "3 of 4");
}

}  // namespace
